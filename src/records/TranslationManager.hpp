// The translation lookup that designer texts go through (a text is a term: its translation in
// the current language, or the text as written), and the designer tool that collects the terms
// of every registered TranslatableContent, then of those that never start (a screen that starts
// closed, a template made only when needed), into "Dovel/TermList.txt" in the application data
// folder. One per scene; builds on the World's LocalizationTable.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

class TranslationManager final : public platform::Component {
public:
    // --- designer fields, in declaration order
    std::string saveState; // status text of the last term list export
    std::vector<platform::Handle<TranslatableContent>> translateableContents; // registration order

    static TranslationManager* instance();
    static void describe(platform::TypeBuilder<TranslationManager>& t);

    // --- lifecycle
    void awake() override;

    // --- lookup
    // The term's translation in the World's current language, looked up without the term's
    // trailing white space; the term itself, unchanged, when there is none or it is empty.
    static std::string translateIfAvail(const std::string& term);

    // --- registry
    void registerTranslateableContentScript(TranslatableContent* content); // no duplicate check
    void clearTranslatableContentScripts();

    // --- designer tool (no game code calls it)
    void generateTermList();
    // The terms of the list, each once, in the list's order (holdout check compares them with
    // the sheet).
    std::vector<std::string> collectTerms() const;

private:
    // The components whose terms the list holds, each once: the registered ones in
    // registration order, then the scene's others in hierarchy order (on objects that start
    // inactive they never register), then those of every template in name order.
    std::vector<const TranslatableContent*> termSources() const;
    bool writeTermFile(const std::string& text) const;
};

} // namespace holdout
