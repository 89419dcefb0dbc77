/*
 * Builds a nickname from the fixed part and random digits, then hands it to OnGenerate's listeners
 * instead of returning it.
 */
#include "foundation/default_nickname_generator.h"

#include "engine/core/random.h"

namespace Events {

void DefaultNicknameGenerator::Generate() {
    std::string nickname = mainPart;
    for (int i = 0; i < numberLength; ++i) nickname += static_cast<char>('0' + engine::Random::Range(0, 10));
    OnGenerate.Invoke(nickname);
}

}  // namespace Events
