#pragma once

#include <string>

#include "engine/core/component.h"
#include "foundation/signals.h"

namespace Events {

// Makes a default nickname: the main part followed by random digits ("Player" and five).
class DefaultNicknameGenerator : public engine::Component {
public:
    std::string mainPart = "Player";
    int numberLength = 5;
    StringSignal OnGenerate;

    void Generate();
};

}  // namespace Events
