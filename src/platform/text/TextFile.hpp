// Whole-file reads for the readers of content and saved files (JSON, the term sheet, images,
// fonts, scripts): the bytes as they are, or false for what is not a readable file.
#pragma once

#include <string>

namespace holdout::platform {

// Reads a whole file (bytes as they are) into `out`; false when it is not a file that can be read.
bool readTextFile(const std::string& path, std::string& out);

} // namespace holdout::platform
