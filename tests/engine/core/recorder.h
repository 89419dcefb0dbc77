/*
 * Supplies a component whose callbacks append to one shared list, which tests compare with the
 * order they expect.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"

namespace testsupport {

// Writes "<object>.<callback>" into a shared journal for every life-cycle call.
class Recorder : public engine::Component {
public:
    // The function's static gives all test files of a program the same list; nothing empties it
    // between tests.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // Reads the object's name at the moment of the call, so the object must still be reachable
    // during OnDestroy.
    void Note(const char* what) { Journal().push_back(gameObject().name + "." + what); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace testsupport
