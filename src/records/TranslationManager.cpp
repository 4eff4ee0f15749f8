// Translation lookup with its fallback, the registry of translatable components and the term
// list export.
#include "records/TranslationManager.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Scene.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

constexpr const char* termFolder = "/Dovel";
constexpr const char* termFile = "/TermList.txt";

// UTF-8 forms of the Unicode white space characters beyond ASCII (NEL, no-break space, ogham
// space mark, the en quad .. hair space range, line and paragraph separators, narrow no-break,
// medium mathematical and ideographic space).
constexpr std::string_view wideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

std::size_t trailingSpaceLength(std::string_view text) {
    if (text.empty()) return 0;
    char last = text.back();
    if (last == ' ' || (last >= '\t' && last <= '\r')) return 1;
    if (static_cast<unsigned char>(last) < 0x80) return 0; // other ASCII ends no wide space
    for (std::string_view space : wideSpaces)
        if (text.ends_with(space)) return space.size();
    return 0;
}

std::string_view trimEnd(std::string_view text) {
    while (std::size_t n = trailingSpaceLength(text))
        text.remove_suffix(n);
    return text;
}

// The short local time form of the status text, e.g. "14:05".
std::string shortLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

} // namespace

TranslationManager* TranslationManager::instance() { return platform::World::currentInstance<TranslationManager>(); }

void TranslationManager::describe(platform::TypeBuilder<TranslationManager>& t) {
    t.field("saveState", &TranslationManager::saveState)
        .field("translateableContents", &TranslationManager::translateableContents);
    t.op("clearTranslatableContentScripts", &TranslationManager::clearTranslatableContentScripts)
        .op("generateTermList", &TranslationManager::generateTermList);
}

// --- lifecycle -----------------------------------------------------------------------------

void TranslationManager::awake() {
    TranslationManager* published = instance();
    if (published && published != this)
        log::error("Only one 'TranslationManager' per scene allowed.");
    world()->setInstance(this);
    translateableContents.clear();
}

// --- lookup --------------------------------------------------------------------------------

std::string TranslationManager::translateIfAvail(const std::string& term) {
    auto* w = platform::World::current();
    if (!w) return term;
    const std::string* translated = w->localization().find(trimEnd(term), w->language());
    return translated ? *translated : term;
}

// --- registry ------------------------------------------------------------------------------

void TranslationManager::registerTranslateableContentScript(TranslatableContent* content) {
    translateableContents.emplace_back(content);
}

void TranslationManager::clearTranslatableContentScripts() {
    translateableContents.clear();
}

// --- term list export ----------------------------------------------------------------------

void TranslationManager::generateTermList() {
    std::vector<std::string> terms = collectTerms();
    std::string text;
    for (const auto& term : terms)
        text += term + "\n";
    if (!writeTermFile(text + "\n")) return;
    saveState = std::to_string(terms.size()) + " entries saved to 'Dovel/TermList.txt' at " +
                shortLocalTime() + ".";
}

// Read from their designer data: a template is built as a prototype, which never wakes.
std::vector<const TranslatableContent*> TranslationManager::termSources() const {
    std::vector<const TranslatableContent*> sources;
    std::unordered_set<const TranslatableContent*> listed;
    auto add = [&](const TranslatableContent* content) {
        if (content && listed.insert(content).second) sources.push_back(content);
    };
    for (const auto& content : translateableContents)
        add(content.get());
    platform::World& w = *world();
    if (platform::Scene* scene = w.activeScene())
        for (const auto& root : scene->roots())
            for (const TranslatableContent* content :
                 root->getComponentsInChildren<TranslatableContent>(true))
                add(content);
    for (const std::string& name : w.assets().templateNames())
        if (platform::GameObject* prototype = w.prototype(name))
            for (const TranslatableContent* content :
                 prototype->getComponentsInChildren<TranslatableContent>(true))
                add(content);
    return sources;
}

// Every source's terms without trailing white space, each once, first occurrence first. A
// registered component that has been destroyed since has no terms. Texts a designer left empty
// are no terms: an empty line would be a row without a term in the sheet.
std::vector<std::string> TranslationManager::collectTerms() const {
    std::vector<std::string> terms;
    std::unordered_set<std::string> seen;
    for (const TranslatableContent* content : termSources()) {
        for (const auto& term : content->getTranslatableTerms()) {
            std::string trimmed(trimEnd(term));
            if (!trimmed.empty() && seen.insert(trimmed).second)
                terms.push_back(std::move(trimmed));
        }
    }
    return terms;
}

bool TranslationManager::writeTermFile(const std::string& text) const {
    std::string folder = world()->dataDir() + termFolder;
    std::string file = folder + termFile;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::string reason = ec ? ec.message() : std::string("the file cannot be written");
    log::error("TranslationManager: '" + file + "' could not be saved: " + reason);
    return false;
}

} // namespace holdout
