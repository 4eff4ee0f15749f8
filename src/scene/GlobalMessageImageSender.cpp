// The image sender: the same delivery as the trigger sender, with its sprite for the receivers'
// image tables.
#include "scene/GlobalMessageImageSender.hpp"

#include "platform/data/FieldCodec.hpp"
#include "scene/GlobalMessageEventSender.hpp"

namespace holdout {

void GlobalMessageImageSender::describe(platform::TypeBuilder<GlobalMessageImageSender>& t) {
    t.field("sprite", &GlobalMessageImageSender::sprite);
    t.op("GlobalMessage", &GlobalMessageImageSender::GlobalMessage);
}

void GlobalMessageImageSender::GlobalMessage(const std::string& trigger) {
    GlobalMessageEventSender::broadcast(*world(), trigger, &sprite);
}

} // namespace holdout
