// Names of binding argument kinds, for messages.
#include "platform/event/Argument.hpp"

namespace holdout::platform {

// Gives the word for an argument kind that messages show, such as "float" when a binding lacks its
// "arg".
const char* argumentKindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None: return "none";
    case ArgumentKind::Bool: return "bool";
    case ArgumentKind::Int: return "int";
    case ArgumentKind::Float: return "float";
    case ArgumentKind::String: return "string";
    case ArgumentKind::Object: return "object";
    case ArgumentKind::Sprite: return "sprite";
    }
    // Reached by values outside the enumerators, which are all handled above.
    return "none";
}

} // namespace holdout::platform
