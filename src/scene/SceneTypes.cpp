// Registration of the component types of the scene components: delays, exit, back-key screens,
// switches, keys and taps to event lists, the typewriter, the message bus, timed switches, scene
// changes and the small bridges to platform functions.
#include "scene/SceneTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "scene/AnimationBool.hpp"
#include "scene/AnimationInt.hpp"
#include "scene/BackActivate.hpp"
#include "scene/BackDeActivate.hpp"
#include "scene/ButtonPressed.hpp"
#include "scene/DeActivateAfterXSeconds.hpp"
#include "scene/DebugEvent.hpp"
#include "scene/DelayedEvent.hpp"
#include "scene/DeletePreferences.hpp"
#include "scene/Destroy.hpp"
#include "scene/ExitScript.hpp"
#include "scene/firstStartObjectSetter.hpp"
#include "scene/GlobalMessageEventManager.hpp"
#include "scene/GlobalMessageEventReceiver.hpp"
#include "scene/GlobalMessageEventSender.hpp"
#include "scene/GlobalMessageImageSender.hpp"
#include "scene/GoToScene.hpp"
#include "scene/ButtonShortcut.hpp"
#include "scene/KeyboardToEvent.hpp"
#include "scene/LoadScene.hpp"
#include "scene/ObjectSwitch.hpp"
#include "scene/PointerTap.hpp"
#include "services/DovelTypewriter.hpp"
#include "scene/OnContactTag.hpp"
#include "scene/OnEnterTag.hpp"
#include "scene/OpenURL.hpp"
#include "scene/PersistentImages.hpp"
#include "scene/RandomEvents.hpp"
#include "scene/ReActivateAfterXSeconds.hpp"
#include "scene/ScrollbarIncrementer.hpp"
#include "scene/UIPositionSwitcher.hpp"

namespace holdout {

// Adds the scene components to the registry it is given, one class and one text name per call. The
// compiler checks the class but not the text, so renaming a class leaves its string as it was
// until that is edited too. The sequence of calls is the order in which the registry lists the
// types, and it differs from the order of the includes. Nothing is kept between calls: the whole
// effect lands in the registry passed in.
void SceneTypes::registerIn(platform::TypeRegistry& r) {
    r.add<DelayedEvent>("DelayedEvent");
    r.add<ExitScript>("ExitScript");
    r.add<BackActivate>("BackActivate");
    r.add<BackDeActivate>("BackDeActivate");
    r.add<ObjectSwitch>("ObjectSwitch");
    r.add<KeyboardToEvent>("KeyboardToEvent");
    r.add<ButtonShortcut>("ButtonShortcut");
    r.add<PointerTap>("PointerTap");
    // Declared under services/, yet registered in this list. Its describe() also inherits the
    // fields of platform::Text, and the inherited text is what it types out, piece by piece, into
    // targetText.
    r.add<DovelTypewriter>("DovelTypewriter");
    r.add<GlobalMessageEventManager>("GlobalMessageEventManager");
    r.add<GlobalMessageEventReceiver>("GlobalMessageEventReceiver");
    r.add<GlobalMessageEventSender>("GlobalMessageEventSender");
    r.add<GlobalMessageImageSender>("GlobalMessageImageSender");
    r.add<ReActivateAfterXSeconds>("ReActivateAfterXSeconds");
    r.add<DeActivateAfterXSeconds>("DeActivateAfterXSeconds");
    r.add<LoadScene>("LoadScene");
    r.add<GoToScene>("GoToScene");
    // The string keeps the class's lower-case first letter. It is unrelated to firstStartKey, the
    // preference entry the component tests before it switches its objects.
    r.add<firstStartObjectSetter>("firstStartObjectSetter");
    r.add<OpenURL>("OpenURL");
    r.add<DeletePreferences>("DeletePreferences");
    r.add<Destroy>("Destroy");
    r.add<RandomEvents>("RandomEvents");
    r.add<AnimationBool>("AnimationBool");
    r.add<AnimationInt>("AnimationInt");
    r.add<UIPositionSwitcher>("UIPositionSwitcher");
    r.add<ButtonPressed>("ButtonPressed");
    r.add<DebugEvent>("DebugEvent");
    r.add<OnContactTag>("OnContactTag");
    r.add<OnEnterTag>("OnEnterTag");
    r.add<PersistentImages>("PersistentImages");
    // Both of its bindable operations go through one clamped step: with the default Step of 0.1, a
    // bar at 0.95 moves to 1, not 1.05.
    r.add<ScrollbarIncrementer>("ScrollbarIncrementer");
}

} // namespace holdout
