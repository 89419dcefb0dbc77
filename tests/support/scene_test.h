#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

namespace testsupport {

// A headless run that plays one of the game's registered scenes.
class SceneTest : public HeadlessTest {
protected:
    // Registers the game's scenes, loads `name` on a 1280 x 720 null screen and runs its
    // first two frames; the caller checks that it became the active scene.
    void StartScene(const std::string& name);
    // A scene's controller outlives nothing: the next test starts with no scene alive.
    void TearDown() override;

    // The component of the named object, or none.
    template <class T>
    static T* Find(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace testsupport
