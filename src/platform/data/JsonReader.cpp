// The JSON reader: nlohmann's event parser feeding a tree built here, so that nesting is
// bounded, duplicate keys are seen, large objects are filled without a scan per key, and no
// exception of the library leaves the reader.
#include "platform/data/JsonReader.hpp"

#include <memory>
#include <unordered_map>

namespace holdout::platform {
namespace {

// The members of an object in written order (ordered_json's map is a vector of pairs).
using Members = Json::object_t::Container;
Members& membersOf(Json& object) {
    return static_cast<Members&>(object.get_ref<Json::object_t&>());
}

std::string lineAndColumn(std::string_view text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the bracket that opens level maxDepth + 1, skipping strings and comments as the
// parser does; only asked once the parser has stopped there.
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            auto end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonReader::maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

// The library's text without its "[json.exception.parse_error.101] parse error at ...:" prefix.
std::string libraryMessage(const std::string& what) {
    if (auto pos = what.find("syntax error"); pos != std::string::npos) return what.substr(pos);
    if (auto pos = what.find("] "); pos != std::string::npos) return what.substr(pos + 2);
    return what;
}

} // namespace

// The events of the parser, building the tree. Each open container is a frame; the tree is only
// appended to inside the innermost one, so the frames' pointers into it stay valid.
struct JsonReader::Events {
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Objects up to this size are searched for a repeated key; larger ones keep an index.
    static constexpr std::size_t scanLimit = 16;
    struct Frame {
        Json* container;
        std::size_t member = 0; // objects: the member whose value is being read
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    Json root;
    std::vector<Frame> open;
    std::vector<std::string>& duplicates;
    bool keyRead = false; // in the innermost object, a key whose value has not come yet
    bool tooDeep = false;
    std::size_t errorOffset = 0;
    std::string errorPath, errorText;

    explicit Events(std::vector<std::string>& duplicateKeys) : duplicates(duplicateKeys) {}

    Json* place(Json&& value) {
        keyRead = false;
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = open.back();
        if (top.container->is_array()) {
            auto& items = top.container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        Json& slot = membersOf(*top.container)[top.member].second;
        slot = std::move(value);
        return &slot;
    }
    bool value(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool begin(Json&& container) {
        if (open.size() >= maxDepth) {
            tooDeep = true;
            return false;
        }
        Json* placed = place(std::move(container));
        open.push_back({placed, 0, nullptr});
        return true;
    }

    // "/objects/0" for the innermost open container; with `reading`, down to the value being
    // read in it ("/objects/0/name", "/list/3").
    std::string path(bool reading = false) const {
        std::string out;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const bool inner = i + 1 == open.size();
            if (inner && !reading) break;
            const Json& c = *open[i].container;
            if (c.is_array()) {
                out += '/';
                out += std::to_string(inner ? c.size() : c.size() - 1);
            } else if (!inner || keyRead) {
                out += '/';
                out +=
                    static_cast<const Members&>(c.get_ref<const Json::object_t&>())[open[i].member]
                        .first;
            }
        }
        return out.empty() ? "/" : out;
    }

    bool null() { return value(Json(nullptr)); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
    bool string(string_t& v) { return value(Json(std::move(v))); }
    bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return begin(Json::object()); }
    bool start_array(std::size_t) { return begin(Json::array()); }
    bool end_object() {
        open.pop_back();
        return true;
    }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool key(string_t& name) {
        Frame& top = open.back();
        Members& members = membersOf(*top.container);
        std::size_t found = members.size();
        if (top.index) {
            if (auto it = top.index->find(name); it != top.index->end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == name) {
                    found = i;
                    break;
                }
        }
        keyRead = true;
        if (found < members.size()) {
            duplicates.push_back((open.size() > 1 ? path() : std::string()) + "/" + name);
            top.member = found;
            return true;
        }
        members.emplace_back(std::move(name), nullptr);
        top.member = members.size() - 1;
        if (top.index) {
            top.index->emplace(members.back().first, top.member);
        } else if (members.size() > scanLimit) {
            top.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i)
                top.index->emplace(members[i].first, i);
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) {
        // Syntax errors point at where the text went wrong, a number out of range at its start.
        bool number =
            dynamic_cast<const Json::out_of_range*>(&e) != nullptr && token.size() <= position;
        errorOffset = number ? position - token.size() : position > 0 ? position - 1 : 0;
        errorPath = path(true);
        errorText = number
                        ? "expected a number between -1.797693e+308 and 1.797693e+308, got " + token
                        : libraryMessage(e.what());
        return false;
    }
};

std::optional<Json> JsonReader::read(std::string_view text) {
    error_.clear();
    duplicateKeys_.clear();
    // The library stops reading at a NUL byte and would take what came before as the whole
    // text; a JSON text never holds one (a string writes it as \u0000), so it is refused.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error_ = lineAndColumn(text, nul) + ": a NUL byte, which no JSON text holds";
        return std::nullopt;
    }
    Events events(duplicateKeys_);
    bool complete = false;
    try {
        complete = Json::sax_parse(text.begin(), text.end(), &events, Json::input_format_t::json,
                                   true, true);
    } catch (const Json::exception& e) { // the events throw nothing; anything else the library does
        error_ = libraryMessage(e.what());
        return std::nullopt;
    }
    if (complete) return std::move(events.root);
    if (events.tooDeep)
        error_ = lineAndColumn(text, tooDeepAt(text)) + ": nesting deeper than " +
                 std::to_string(maxDepth) + " levels";
    else
        error_ = events.errorPath + ": " + lineAndColumn(text, events.errorOffset) + ": " +
                 events.errorText;
    return std::nullopt;
}

} // namespace holdout::platform
