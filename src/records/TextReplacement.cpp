// Placeholder filling: a scanner for the placeholders, the commands of one placeholder with
// their working state and warnings, the choice of its replacement, and the same grammar checked
// without a scene for holdout check.
#include "records/TextReplacement.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "flow/CardStack.hpp"
#include "platform/log/Log.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/GameObject.hpp"
#include "records/GameDictionary.hpp"
#include "records/Inventory.hpp"
#include "records/TranslationManager.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

namespace {

using V = valueDefinitions::values;

// Value types by enumerator name, sorted for a binary search (every value command looks one up).
class ValueNames {
public:
    ValueNames() {
        auto entries = platform::EnumTraits<V>::entries();
        byName_.assign(entries.begin(), entries.end());
        std::sort(byName_.begin(), byName_.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
    }
    std::optional<V> find(std::string_view name) const {
        auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [](const auto& e, std::string_view n) { return e.name < n; });
        if (it == byName_.end() || it->name != name) return std::nullopt;
        return static_cast<V>(it->value);
    }

private:
    std::vector<platform::EnumEntry> byName_;
};

const ValueNames& valueNames() {
    static const ValueNames names;
    return names;
}

constexpr std::array<std::string_view, 6> directions = {"left", "right", "up",
                                                        "down", "add0",  "add1"};

// The inner text with every space removed (other white space stays), split into commands at
// each ',' (empty pieces count) and each command into keyword and parameter at its '=' signs.
class Commands {
public:
    struct Command {
        std::string_view keyword;
        std::string_view parameter;
        bool hasParameter = false;
    };

    explicit Commands(std::string_view inner) : text_(inner) {
        if (inner.find(' ') != std::string_view::npos) {
            stripped_.reserve(inner.size());
            for (char c : inner)
                if (c != ' ') stripped_ += c;
            text_ = stripped_;
        }
    }
    // The next command, or false after the last one. An empty text is one empty command.
    bool next(Command& out) {
        if (done_) return false;
        std::size_t comma = text_.find(',', at_);
        std::string_view piece = text_.substr(
            at_, comma == std::string_view::npos ? std::string_view::npos : comma - at_);
        if (comma == std::string_view::npos)
            done_ = true;
        else
            at_ = comma + 1;
        std::size_t equals = piece.find('=');
        out.keyword = piece.substr(0, equals);
        out.hasParameter = equals != std::string_view::npos;
        if (out.hasParameter) {
            std::string_view rest = piece.substr(equals + 1);
            out.parameter = rest.substr(0, rest.find('=')); // further pieces are ignored
        } else {
            out.parameter = {};
        }
        return true;
    }

private:
    std::string stripped_;
    std::string_view text_;
    std::size_t at_ = 0;
    bool done_ = false;
};

std::string quoted(std::string_view inner) {
    std::string out;
    out.reserve(inner.size() + 2);
    out += '{';
    out += inner;
    out += '}';
    return out;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

// The working state of one placeholder, reset for each.
struct Working {
    const ValueScript* selected = nullptr;
    std::string_view format;
    std::string_view dictionaryText;
    int itemAmount = 0;
    float previewNumber = 0;
    bool previewAvailable = true;
    bool result = false;
    bool change = false;
    bool item = false;
    bool dictionary = false;
};

// A result or change command: the preview of the shown card's answer in direction `a` for the
// selected value, added into the working state. False when it could not be searched.
bool previewOfShownCard(Working& w, std::string_view a, bool hasParameter, std::string_view p) {
    if (!w.selected || !hasParameter) {
        log::warning(join({"The keyword 'preview' for the place holder ", quoted(p),
                           " is not followed by a selections or no value was defined yet."}));
        return false;
    }
    const std::string head = join({"The preview for value '", a, "' for the place holder ",
                                   quoted(p), " can't be searched because there is no "});
    CardStack* stack = CardStack::instance();
    if (!stack) {
        log::warning(head + "script 'CardStack' found in the scene.");
        return false;
    }
    platform::GameObject* card = stack->spawnedCard.get();
    if (!card) {
        log::warning(head + "actual spawned card.");
        return false;
    }
    const EventScript* es = card->getComponent<EventScript>();
    if (!es) {
        log::warning(head + "'EventScrip' attached to the actual spawned card.");
        return false;
    }
    if (a.empty()) {
        log::warning(join(
            {"Command 'direction' in text '", p, "' is not defined yet, e.g. 'direction=left'."}));
        return false;
    }
    es->computeTextPreview(std::string(a), w.selected->valueType, w.previewNumber,
                           w.previewAvailable);
    return true;
}

void selectValue(Working& w, const Commands::Command& c, std::string_view p) {
    if (!c.hasParameter) {
        log::warning(join({"The keyword 'value' for the place holder ", quoted(p),
                           " is not followed by a selections, e.g. 'value=years'"}));
        return;
    }
    std::optional<V> type = valueNames().find(c.parameter);
    if (!type) {
        log::warning(join(
            {"The value '", c.parameter, "' for the place holder ", quoted(p), " is unknown."}));
        return;
    }
    const valueManager* values = valueManager::instance();
    w.selected = values ? values->getFirstFittingValue(*type) : nullptr;
}

std::string number(float v, std::string_view pattern) {
    return platform::NumberFormat::format(v, pattern);
}

// The replacement of one placeholder whose inner text is `p`.
std::string replacementOf(std::string_view p,
                          int (*itemAmount)(std::string_view, std::string_view)) {
    Working w;
    Commands commands(p);
    Commands::Command c;
    while (commands.next(c)) {
        const std::string_view k = c.keyword;
        if (k == "result") {
            if (previewOfShownCard(w, c.parameter, c.hasParameter, p)) {
                w.previewNumber += w.selected->value;
                const auto& limits = w.selected->limits;
                if (w.previewNumber < limits.min) w.previewNumber = limits.min;
                if (w.previewNumber > limits.max) w.previewNumber = limits.max;
                w.result = true;
            }
        } else if (k == "change") {
            if (previewOfShownCard(w, c.parameter, c.hasParameter, p)) w.change = true;
        } else if (k == "value") {
            selectValue(w, c, p);
        } else if (k == "item") {
            if (!c.hasParameter) {
                log::warning(join({"The keyword 'item' for the place holder ", quoted(p),
                                   " is not followed by a selections, e.g. 'item=sword'"}));
                continue;
            }
            w.itemAmount = itemAmount(c.parameter, p);
            w.item = true;
        } else if (k == "dict" || k == "dictionary") {
            if (!c.hasParameter)
                log::warning(join({"The keyword '", k, "' for the place holder ", quoted(p),
                                   " is not followed by a selections, e.g. 'dict=campName'"}));
            const std::string* text =
                c.hasParameter ? GameDictionary::findValue(c.parameter) : nullptr;
            w.dictionaryText = text ? std::string_view(*text) : std::string_view();
            w.dictionary = true;
        } else if (k == "format") {
            if (c.hasParameter)
                w.format = c.parameter;
            else
                log::warning(join({"Command 'format' in text '", p,
                                   "' is not followed by a valid parameter, e.g. format=0.0."}));
        } else {
            log::warning(join({"Command '", k, "' in place holder '", p, "' is not recognized."}));
        }
    }
    if (w.change || w.result) return w.previewAvailable ? number(w.previewNumber, w.format) : "?";
    if (w.dictionary) return std::string(w.dictionaryText);
    if (w.selected) return number(w.selected->value, w.format);
    if (w.item)
        return platform::NumberFormat::format(static_cast<std::int32_t>(w.itemAmount), w.format);
    return "<?>";
}

} // namespace

// --- the grammar ----------------------------------------------------------------------------

// Exactly what the regular expression "\{(.*?)\}" finds with '.' matching any character but a
// line feed: from each "{" the match runs to the nearest "}"; a line feed before that "}" means
// no placeholder starts at this "{" nor at any other before the line feed, and the search goes
// on after it. Matches never overlap and are found left to right.
std::optional<TextReplacement::Match> TextReplacement::nextPlaceholder(std::string_view text,
                                                                       std::size_t from) {
    while (from < text.size()) {
        std::size_t open = text.find('{', from);
        if (open == std::string_view::npos) return std::nullopt;
        std::size_t stop = text.find_first_of("}\n", open + 1);
        if (stop == std::string_view::npos) return std::nullopt;
        if (text[stop] == '}') return Match{open, stop + 1, text.substr(open + 1, stop - open - 1)};
        from = stop + 1; // a line feed first: no placeholder begins before it
    }
    return std::nullopt;
}

// --- display texts --------------------------------------------------------------------------

// Each match is replaced where it stands: the output is built from the input's text between the
// matches and the replacements, so a replacement is never searched again, and a dictionary text
// or a typed name that reads "{value=days}" is shown as those characters. (Replacing every
// occurrence of "{P}" in a working copy would agree with this for every text whose matches are
// not suffixes of one another, and would read inserted texts as placeholders.)
void TextReplacement::fillPlaceholders(std::string& text) {
    std::optional<Match> match = nextPlaceholder(text);
    if (!match) return;
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t copied = 0;
    while (match) {
        out.append(text, copied, match->begin - copied);
        out += replacementOf(match->inner, &TextReplacement::itemAmount);
        copied = match->end;
        match = nextPlaceholder(text, match->end);
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

std::string TextReplacement::ReplaceStringPlaceHolders(const std::string& input) {
    std::string text = input;
    fillPlaceholders(text);
    return text;
}

// A scene without a TranslationManager shows its texts as written.
std::string TextReplacement::TranslateAndReplace(const std::string& txt) {
    std::string text =
        TranslationManager::instance() ? TranslationManager::translateIfAvail(txt) : txt;
    fillPlaceholders(text);
    return text;
}

// --- the inventory --------------------------------------------------------------------------

// An entry the catalog no longer knows (its asset was removed) is invisible here as in every
// other lookup: its key reads as an unknown item.
int TextReplacement::itemAmount(std::string_view key, std::string_view placeholder) {
    const Inventory* inventory = Inventory::instance();
    if (!inventory) {
        log::warning(join({"The item '", key, "' for the place holder ", quoted(placeholder),
                           " can't be searched because there is no script 'LocalInventory' "
                           "found in the scene."}));
        return 0;
    }
    const std::string name(key);
    if (Inventory::Entry entry = inventory->GetItemByKey(name)) return entry->amount;
    if (!inventory->GetItemFromCatalogByKey(name))
        log::warning(join(
            {"The item '", key, "' for the place holder ", quoted(placeholder), " is unknown."}));
    return 0;
}

// --- content check --------------------------------------------------------------------------

TextReplacement::TextCheck
TextReplacement::checkText(std::string_view text,
                           const std::function<bool(std::string_view)>& itemKnown) {
    TextCheck check;
    for (auto match = nextPlaceholder(text); match; match = nextPlaceholder(text, match->end)) {
        const std::string placeholder = quoted(match->inner);
        auto problem = [&](std::string what) {
            check.problems.push_back({placeholder, std::move(what)});
        };
        bool valueNamed = false;
        Commands commands(match->inner);
        Commands::Command c;
        while (commands.next(c)) {
            const std::string_view k = c.keyword, a = c.parameter;
            if (k == "value") {
                if (!c.hasParameter)
                    problem("'value' names no value type");
                else if (!valueNames().find(a))
                    problem(join({"unknown value '", a, "'"}));
                else
                    valueNamed = true;
            } else if (k == "result" || k == "change") {
                if (!valueNamed)
                    problem(join({"'", k, "' stands before any known 'value'"}));
                else if (!c.hasParameter ||
                         std::find(directions.begin(), directions.end(), a) == directions.end())
                    problem(join({"'", k,
                                  "' needs a direction (left, right, up, down, add0 or "
                                  "add1), not '",
                                  a, "'"}));
            } else if (k == "item") {
                if (!c.hasParameter)
                    problem("'item' names no item");
                else if (itemKnown && !itemKnown(a))
                    problem(join({"unknown item '", a, "'"}));
            } else if (k == "dict" || k == "dictionary") {
                if (!c.hasParameter)
                    problem(join({"'", k, "' names no dictionary key"}));
                else
                    check.dictionaryKeys.emplace_back(a);
            } else if (k == "format") {
                if (!c.hasParameter) problem("'format' gives no pattern");
            } else {
                problem(join({"unknown keyword '", k, "'"}));
            }
        }
    }
    return check;
}

} // namespace holdout
