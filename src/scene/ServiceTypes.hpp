// Registration of the component types of the services and media: the music player and the sound
// settings (switch, volume slider, remembered slider, remembered switch), the analytics snapshot and report, the rewarded-video bridge, the ad-network bridge and the house clip, in the order the
// registry lists them; part of GameTypes::registerAll.
#pragma once

namespace holdout::platform {
class TypeRegistry;
}

namespace holdout {

class ServiceTypes {
public:
    static void registerIn(platform::TypeRegistry& r);
};

} // namespace holdout
