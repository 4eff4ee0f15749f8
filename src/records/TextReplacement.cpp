// Translation and placeholder filling of display texts.
#include "records/TextReplacement.hpp"

#include "records/TranslationManager.hpp"

namespace holdout {

std::string TextReplacement::TranslateAndReplace(const std::string& txt) {
    if (!TranslationManager::instance()) return txt;
    return TranslationManager::translateIfAvail(txt);
}

} // namespace holdout
