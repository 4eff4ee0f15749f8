// Opens a web page from a designer list (a credits or help button): loadurl() opens and_url in
// the desktop's browser through the platform's opener, which takes only http and https
// addresses. The other three addresses belong to other platforms and are kept as data.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class OpenURL final : public platform::Component {
public:
    // --- designer fields, in declaration order
    std::string ios_url = "URL";
    std::string wp8_url = "URL";
    std::string and_url = "URL";
    std::string else_url = "URL";

    static void describe(platform::TypeBuilder<OpenURL>& t);

    // --- bindable operations
    void loadurl();
};

} // namespace holdout
