/*
 * Checks two components that act on random draws, with the draws scripted so that each outcome is
 * known. One raises a success signal when a draw is within its chance, on demand or once on its
 * first frame. The other builds a nickname from a main part and drawn digits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/default_nickname_generator.h"
#include "foundation/random_event.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

class RandomComponents : public testsupport::HeadlessTest {
protected:
    foundationtest::ScriptedDraws draws{3};
};

TEST_F(RandomComponents, RandomEventSucceedsWhenTheDrawIsAtMostTheChance) {
    auto& event = Make("event").AddComponent<Events::RandomEvent>();
    event.onStart = false;
    event.chance = 0.5f;
    int successes = 0;
    event.OnSuccess.AddListener([&successes] { ++successes; });
    // The limit itself counts as a success, so 0.0 and 0.5 pass while 0.51 and 1.0 fail.
    for (double draw : {0.0, 0.5, 0.51, 1.0}) draws.Push(draw);
    for (int i = 0; i < 4; ++i) event.DoEvent();
    EXPECT_EQ(successes, 2);
    Step();
    EXPECT_EQ(successes, 2) << "onStart is off";
}

TEST_F(RandomComponents, RandomEventTriesOnceOnItsFirstFrame) {
    auto& event = Make("event").AddComponent<Events::RandomEvent>();
    // No draw is scripted, but a unit draw cannot exceed a chance of 1.
    event.chance = 1.0f;
    int successes = 0;
    event.OnSuccess.AddListener([&successes] { ++successes; });
    EXPECT_EQ(successes, 0);
    Step(3);
    EXPECT_EQ(successes, 1);
}

TEST_F(RandomComponents, NicknameIsTheMainPartAndDrawnDigits) {
    auto& generator = Make("nick").AddComponent<Events::DefaultNicknameGenerator>();
    std::vector<std::string> names;
    generator.OnGenerate.AddListener([&names](const std::string& name) { names.push_back(name); });
    // Each draw gives the digit below ten times its value, so 0.95 gives 9 and 0.55 gives 5. A
    // draw of 1.0 has to stay at 9, not become 10.
    for (double draw : {0.0, 0.95, 0.3, 1.0, 0.55}) draws.Push(draw);
    generator.Generate();
    generator.mainPart = "Microbe";
    generator.numberLength = 2;
    draws.Push(0.1);
    draws.Push(0.2);
    generator.Generate();
    EXPECT_EQ(names, (std::vector<std::string>{"Player09395", "Microbe12"}));
}

}  // namespace
