// Fixture of the widget tests: a World current on this thread with the platform types
// registered, and helpers that build widget objects in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformTypes.hpp"
#include "platform/data/TypeRegistry.hpp" // fixtures register types of their own
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::test {

class UiScene : public ::testing::Test {
protected:
    UiScene() : world(options()), scope(world) {}

    static platform::WorldOptions options() {
        platform::registerPlatformTypes();
        platform::WorldOptions o;
        o.consoleLog = false;
        return o;
    }

    // A new object named `name` under `parent` (a scene root when null) carrying a T.
    template <class T> T* add(const std::string& name, platform::GameObject* parent = nullptr) {
        return world.createObject(name, parent)->addComponent<T>();
    }

    platform::World world;
    platform::World::Scope scope;
};

} // namespace holdout::test
