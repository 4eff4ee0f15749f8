// The address goes to the World's UrlOpener, which refuses anything but a web address and
// starts the opener without a shell.
#include "scene/OpenURL.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/services/UrlOpener.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void OpenURL::describe(platform::TypeBuilder<OpenURL>& t) {
    t.field("ios_url", &OpenURL::ios_url)
        .field("wp8_url", &OpenURL::wp8_url)
        .field("and_url", &OpenURL::and_url)
        .field("else_url", &OpenURL::else_url);
    t.op("loadurl", &OpenURL::loadurl);
}

void OpenURL::loadurl() {
    world()->state<platform::UrlOpener>().open(and_url);
}

} // namespace holdout
