// Shared pieces of the command-line tools: exit statuses and the default content folder.
#pragma once

#include <string>

namespace holdout::app {

class CommandLine {
public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int usageError = 2;

    // The bundled default game: $HOLDOUT_CONTENT, else next to the executable
    // (../share/holdout/content or ./content), else the source tree's content folder.
    static std::string defaultContentDir();
};

} // namespace holdout::app
