/*
 * Checks how a runtime makes, orders, finds and ends its systems. GetSystem makes a system on
 * first use and FindSystem only looks, returning null when there is none. Recorders write each
 * call they get into one shared list, so a test can compare the exact order of a frame. The
 * teardown tests build runtimes directly, because they check what happens while one ends or while
 * two exist together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace {

using engine::SystemPhase;

struct LateSystem : engine::System {
    static constexpr SystemPhase kPhase = SystemPhase::Tweens;
    int passes = 0;
    void OnTweens() override { ++passes; }
};

// Reaches for another system for the first time in the middle of a pass, as a tween
// callback reaching for a service would.
struct FirstUseSystem : engine::System {
    static constexpr SystemPhase kPhase = SystemPhase::Tweens;
    // Makes the system in the first pass and gets that same one in later passes.
    void OnTweens() override { engine::Runtime::Current().GetSystem<LateSystem>(); }
};

// Made first, so it is ended last; at its end it asks for a system that has already gone.
struct EndsLast : engine::System {
    static constexpr SystemPhase kPhase = SystemPhase::Draw;
    // Points at a flag that must outlive the runtime, since it is written while the runtime is
    // being destroyed.
    bool* sawGoneSystem = nullptr;
    ~EndsLast() override {
        if (sawGoneSystem) *sawGoneSystem = engine::Runtime::Current().FindSystem<LateSystem>() == nullptr;
    }
};

// Shared by all the recorders in this file; the fixture empties it before each test.
std::vector<std::string> heard;

// Each phase gives a separate type, so one runtime can hold a recorder for each of several phases
// at once.
template <SystemPhase P>
struct Recorder : engine::System {
    static constexpr SystemPhase kPhase = P;
    void OnFrameStart() override { heard.push_back("frame start " + std::to_string(static_cast<int>(P))); }
    void OnDraw() override { heard.push_back("draw " + std::to_string(static_cast<int>(P))); }
};

// Made during the pass, in a phase already passed: it joins from the next pass on.
struct MakesAnInputSystem : engine::System {
    static constexpr SystemPhase kPhase = SystemPhase::Draw;
    void OnFrameStart() override {
        heard.push_back("frame start maker");
        engine::Runtime::Current().GetSystem<Recorder<SystemPhase::Input>>();
    }
};

class Systems : public testsupport::HeadlessTest {
protected:
    Systems() { heard.clear(); }
};

TEST_F(Systems, ASystemMadeDuringAPassIsSafeAndTakesPart) {
    runtime().GetSystem<FirstUseSystem>();
    Step(3);
    auto* late = runtime().FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr) << "the system asked for during the pass was not made";
    // The new system shares the phase of the one that made it and comes after it, so the pass
    // under way still reaches it: three frames give three passes, not two.
    EXPECT_EQ(late->passes, 3) << "the new system should join the pass it was made in and every one after";
}

TEST_F(Systems, RunInTheirDeclaredPhaseOrderNotTheOrderTheyWereMadeIn) {
    // Made in the reverse of the order expected below, so keeping creation order would fail.
    runtime().GetSystem<Recorder<SystemPhase::Draw>>();
    runtime().GetSystem<Recorder<SystemPhase::Physics>>();
    runtime().GetSystem<Recorder<SystemPhase::Input>>();
    Step();
    const std::string input = std::to_string(static_cast<int>(SystemPhase::Input));
    const std::string physics = std::to_string(static_cast<int>(SystemPhase::Physics));
    const std::string draw = std::to_string(static_cast<int>(SystemPhase::Draw));
    // The phase sets a system's place in every pass, not which passes it hears: the Input recorder
    // hears the draw pass too, and hears it first.
    EXPECT_EQ(heard, (std::vector<std::string>{"frame start " + input, "frame start " + physics,
                                               "frame start " + draw, "draw " + input, "draw " + physics,
                                               "draw " + draw}));
}

TEST_F(Systems, OneMadeDuringAPassForAnEarlierPhaseJoinsFromTheNextPass) {
    runtime().GetSystem<MakesAnInputSystem>();
    runtime().GetSystem<Recorder<SystemPhase::Draw>>();
    Step();
    const std::string input = std::to_string(static_cast<int>(SystemPhase::Input));
    const std::string draw = std::to_string(static_cast<int>(SystemPhase::Draw));
    // The Input recorder is placed ahead of the maker while the frame-start pass stands at the
    // maker, which shifts the later entries by one. It therefore misses this frame start but hears
    // the draw pass that follows. The maker has no OnDraw, so it adds nothing there.
    EXPECT_EQ(heard, (std::vector<std::string>{"frame start maker", "frame start " + draw, "draw " + input,
                                               "draw " + draw}))
        << "the system running when the new one was made must not run twice, nor the one after it be skipped";
}

TEST(SystemsTeardown, ASystemEndedAlreadyIsNotFoundByOnesEndingAfterIt) {
    // Declared outside the block because the answer arrives only when the runtime ends at the
    // closing brace.
    bool sawGoneSystem = false;
    {
        engine::Runtime runtime;
        runtime.GetSystem<EndsLast>().sawGoneSystem = &sawGoneSystem;
        runtime.GetSystem<LateSystem>();
    }
    EXPECT_TRUE(sawGoneSystem) << "a system ended at teardown was still handed out";
}

TEST(SystemsTeardown, EachRuntimeFindsOnlyTheSystemsItMade) {
    {
        engine::Runtime first;
        first.GetSystem<LateSystem>().passes = 7;
        {
            engine::Runtime second;
            EXPECT_EQ(second.FindSystem<LateSystem>(), nullptr) << "another runtime's system was found";
            // A count of 0 shows that this is a new system and not the one marked with 7.
            EXPECT_EQ(second.GetSystem<LateSystem>().passes, 0);
        }
        // The inner runtime has ended, and that must not disturb what the outer one finds.
        ASSERT_NE(first.FindSystem<LateSystem>(), nullptr);
        EXPECT_EQ(first.FindSystem<LateSystem>()->passes, 7);
    }
    engine::Runtime later;
    EXPECT_EQ(later.FindSystem<LateSystem>(), nullptr) << "a runtime found a system of one that ended";
}

}  // namespace
