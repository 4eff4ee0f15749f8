// One designer text shown in a text widget: the text (or translation term, with placeholders)
// is translated and filled one frame after the component starts, and again on
// actualizeTextOutput. It lists its text for the term list. Builds on TextReplacement and
// TranslatableContent.
#pragma once

#include <string>
#include <vector>

#include "platform/task/Task.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/C_Texts.hpp"

namespace holdout {

class TextReplacementDisplay final : public TranslatableContent {
public:
    // --- designer fields
    C_Texts textField;
    std::string text;

    static void describe(platform::TypeBuilder<TextReplacementDisplay>& t);

    // --- lifecycle
    void start() override;

    // --- display
    void actualizeTextOutput();

    // --- translation terms
    std::vector<std::string> getTranslatableTerms() const override { return {text}; }

private:
    platform::Task showAfterAFrame();
};

} // namespace holdout
