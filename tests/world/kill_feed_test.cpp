/*
 * Checks three things drawn over the game: the feed of kill lines, the big notification and the
 * frame rate readout. Each fixture builds just the objects its subject needs and wires their
 * fields by hand; the tests then trigger a message or let frames pass, and read back texts and
 * scales. Time adds up within a test, so a changed StepSeconds shifts the checks after it, and
 * many of them sit within a tenth or two of a second of a boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "microbe/injurable.h"
#include "tests/support/headless.h"
#include "tests/support/phrases.h"
#include "world/big_notification.h"
#include "world/game_log.h"
#include "world/show_fps.h"

namespace {

using UI::Logs::GameLog;
using UI::Logs::LogMessage;

// A feed with the default timings whose lines read "You killed {0}".
class KillFeed : public testsupport::HeadlessTest {
protected:
    KillFeed() {
        engine::BuildScope scope;
        testsupport::MakeEnglishPhrases({{"KillLine", "You killed {0}"}});
        engine::GameObject& feed = Make("Feed");
        lines = &Make("Lines", &feed.transform()).transform();
        lines->gameObject().AddComponent<engine::VerticalLayoutGroup>();
        log_ = &feed.AddComponent<GameLog>();
        log_->parent = lines;
        log_->killMessageOriginal = engine::Template("Kill Line", [](engine::GameObject& root) {
            root.AddComponent<engine::Text>();
            root.AddComponent<LogMessage>().SetPhraseName("KillLine");
        });
    }

    Zorv::Mechanics::Injurable& Victim(const std::string& name) {
        return Make(name).AddComponent<Zorv::Mechanics::Injurable>();
    }

    // The feed's lines from the top.
    std::vector<std::string> Shown() const {
        // Children are read first to last, so comparing the result checks the order of the lines
        // as well as their texts.
        std::vector<std::string> shown;
        for (engine::Transform* line : lines->children())
            shown.push_back(line->gameObject().GetComponent<engine::Text>()->text());
        return shown;
    }

    GameLog* log_ = nullptr;
    engine::Transform* lines = nullptr;
};

TEST_F(KillFeed, TheNewerKillShowsAboveTheOlderAndEachGoesAfterItsOwnLife) {
    log_->TrackKill(&Victim("Enemy 1"));
    // The second between the kills keeps the two lifetimes apart: on this clock the first line
    // ends at 4.5 s and the second at 5.5 s.
    StepSeconds(1.0f);
    log_->TrackKill(&Victim("Enemy 2"));
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"You killed Enemy 2", "You killed Enemy 1"}));

    StepSeconds(3.4f);  // 4.4 s after the first kill
    EXPECT_EQ(Shown().size(), 2u);
    // The shrink runs from 3.5 s to 4.5 s of a line's life, so at 4.4 s a tenth of it is left. An
    // even shrink would read about 0.1; the bound of 0.3 does not tie the test to one curve.
    EXPECT_LT(lines->children()[1]->localScale().x, 0.3f) << "the older line is shrinking out";
    StepSeconds(0.2f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"You killed Enemy 2"}) << "the first is gone after 4.5 s";
    // The clock reads about 5.4 s after this wait and 5.6 s after the next, one check on each side
    // of the second line's end.
    StepSeconds(0.8f);
    EXPECT_EQ(Shown().size(), 1u);
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown().empty()) << "the second is gone 1 s after the first";
}

TEST_F(KillFeed, ALineGrowsInStaysAtFullSizeAndShrinksOut) {
    log_->TrackKill(&Victim("Enemy 1"));
    // No frame has run yet: the line must exist when TrackKill returns and start at scale 0, or it
    // could appear at full size before growing.
    ASSERT_EQ(lines->children().size(), 1u);
    engine::Transform& line = *lines->children()[0];
    EXPECT_EQ(line.localScale().x, 0.0f);
    StepSeconds(0.25f);
    EXPECT_GT(line.localScale().x, 0.3f);
    EXPECT_LT(line.localScale().x, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(line.localScale().x, 1.0f);
    StepSeconds(2.2f);  // 3.45 s: still there in full
    EXPECT_FLOAT_EQ(line.localScale().x, 1.0f);
    // At 3.95 s the line is about halfway through its shrink, so neither bound depends on a single
    // frame.
    StepSeconds(0.5f);
    EXPECT_GT(line.localScale().x, 0.0f);
    EXPECT_LT(line.localScale().x, 1.0f) << "shrinking out from 3.5 s";
}

TEST_F(KillFeed, EveryKillGetsALineHoweverManyShow) {
    // The kills all come in one frame, before a line can run out, so a cap on the lines or a pause
    // between them would show in the count. Numbering starts at 0, which makes 29 the newest.
    for (int i = 0; i < 30; ++i) log_->TrackKill(&Victim("Enemy " + std::to_string(i)));
    Step();
    EXPECT_EQ(Shown().size(), 30u);
    EXPECT_EQ(Shown().front(), "You killed Enemy 29");
}

TEST_F(KillFeed, TheFirstFeedOfTheSceneIsTheOneAndASecondRemovesItself) {
    EXPECT_EQ(GameLog::Instance(), log_);
    engine::GameObject& other = Make("Other Feed");
    other.AddComponent<GameLog>();
    Step();
    EXPECT_EQ(other.GetComponent<GameLog>(), nullptr);
    EXPECT_EQ(GameLog::Instance(), log_);
    // Instance has to go back to null with its feed, otherwise callers would reach a destroyed
    // object.
    engine::Destroy(&log_->gameObject());
    Step();
    EXPECT_EQ(GameLog::Instance(), nullptr);
}

class Notification : public testsupport::HeadlessTest {
protected:
    Notification() {
        engine::BuildScope scope;
        testsupport::MakeEnglishPhrases({{"Infected", "You are infected!"}});
        engine::GameObject& object = Make("Notice");
        auto& text = object.AddComponent<engine::Text>();
        auto& localized = object.AddComponent<engine::LocalizedText>();
        notice = &object.AddComponent<Zorv::UI::BigNotification>();
        notice->text = &text;
        notice->localizedText = &localized;
        notice->defaultShowTime = 0.5f;
        notice->defaultStayTime = 1.0f;
        // A sequence starts from the scale the object already has, so it begins hidden here; from
        // scale 1 the phrase would not pop up.
        object.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    float Scale() const { return notice->transform().localScale().x; }

    Zorv::UI::BigNotification* notice = nullptr;
};

TEST_F(Notification, APhrasePopsUpInItsColourStaysAndShrinksAway) {
    const engine::Color red{1.0f, 0.2f, 0.2f, 1.0f};
    notice->ShowPhrase("Infected", red);
    EXPECT_EQ(notice->text->text(), "You are infected!");
    EXPECT_EQ(notice->text->color(), red);
    // The show time of 0.5 s ends at scale 0.9. The stay then creeps towards 1 until 1.5 s, so 1.4
    // s reads almost 1, and by 2.0 s the shrink is over.
    StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 0.9f, 0.02f);
    StepSeconds(0.9f);
    EXPECT_NEAR(Scale(), 1.0f, 0.02f);
    StepSeconds(0.6f);
    EXPECT_EQ(Scale(), 0.0f);

    notice->ShowPhrase("Infected");
    EXPECT_EQ(notice->text->color(), red) << "without a colour the text keeps its own";
}

TEST_F(Notification, ANewPhraseRestartsTheSequenceFromTheScaleItStandsAt) {
    notice->ShowPhrase("Infected", engine::Color::white());
    StepSeconds(1.0f);  // in the stay, between 0.9 and 1
    const float before = Scale();
    ASSERT_GT(before, 0.9f);
    // The last two arguments replace the default times: the way to 0.9 now takes 1 s, and the stay
    // after it lasts until 2 s from this call.
    notice->ShowPhrase("Infected", engine::Color::white(), 1.0f, 1.0f);
    Step();
    EXPECT_NEAR(Scale(), before, 0.02f) << "no jump back to nothing or on to the end";
    EXPECT_LT(Scale(), before) << "it heads for 0.9 again";
    StepSeconds(1.0f);
    EXPECT_NEAR(Scale(), 0.9f, 0.01f);
    // This is 1.6 s into the new sequence but 2.6 s after the first phrase, whose stay would have
    // ended at 1.5 s.
    StepSeconds(0.6f);
    EXPECT_GT(Scale(), 0.9f) << "the cut sequence would have shrunk it by now";

    // Show and stay take 0.2 s together, which leaves 0.3 s for the shrink before the scale is
    // read.
    notice->ShowPhrase("Infected", engine::Color::white(), 0.1f, 0.1f);
    StepSeconds(0.5f);
    EXPECT_EQ(Scale(), 0.0f) << "the cut sequence would still be holding it up";
}

class FrameRate : public testsupport::HeadlessTest {
protected:
    // The readouts over ten seconds at a steady frame time.
    std::vector<std::string> Readouts(float frameTime) {
        engine::GameObject& object = Make("FPS");
        auto& text = object.AddComponent<engine::Text>();
        object.AddComponent<UI::ShowFPS>().FPSText = &text;
        std::vector<std::string> seen;
        for (int frame = 0; frame < static_cast<int>(10.0f / frameTime); ++frame) {
            const std::string before = text.text();
            Step(1, frameTime);
            // Only changes are kept, so a steady readout adds nothing however long it lasts. A
            // test that expects one constant value has to read the text itself.
            if (frame > 0 && text.text() != before) seen.push_back(text.text());
        }
        if (!seen.empty()) seen.erase(seen.begin());  // the first half second counts the first frame too
        return seen;
    }
};

TEST_F(FrameRate, FortyFiveFramesASecondReadFortyFourOrFortySix) {
    const std::vector<std::string> seen = Readouts(1.0f / 45.0f);
    // Ten seconds hold about twenty half-second periods. Requiring several changes makes sure the
    // loop below has something to check.
    ASSERT_GT(seen.size(), 5u);
    bool low = false;
    bool high = false;
    for (const std::string& readout : seen) {
        // Half a second at this rate is 22.5 frames. Whole frames give 22 or 23, doubled to 44 or
        // 46, so 45 itself cannot appear.
        EXPECT_TRUE(readout == "44 FPS" || readout == "46 FPS") << readout;
        low = low || readout == "44 FPS";
        high = high || readout == "46 FPS";
    }
    EXPECT_TRUE(low && high) << "22 and 23 frames fall into the half seconds in turn";
}

TEST_F(FrameRate, SixtyFramesASecondReadSixty) {
    engine::GameObject& object = Make("FPS");
    auto& text = object.AddComponent<engine::Text>();
    auto& fps = object.AddComponent<UI::ShowFPS>();
    fps.FPSText = &text;
    // The first second goes unread because the opening period also counts the first frame. After
    // it, 30 frames fill a half second and 30 × 2 = 60.
    StepSeconds(1.0f, 1.0f / 60.0f);
    // Many periods in a row would reveal a remainder building up in the timer: one frame more or
    // less in a period reads 62 or 58.
    for (int period = 0; period < 16; ++period) {
        StepSeconds(0.5f, 1.0f / 60.0f);
        EXPECT_EQ(text.text(), "60 FPS") << "period " << period;
    }
}

TEST_F(FrameRate, TheGameTimeScaleDoesNotChangeTheRate) {
    // If the readout ran on scaled time, its half second would last 2 real seconds, take in 90
    // frames and read 180 FPS.
    engine::Time::SetTimeScale(0.25f);
    const std::vector<std::string> seen = Readouts(1.0f / 45.0f);
    for (const std::string& readout : seen)
        EXPECT_TRUE(readout == "44 FPS" || readout == "46 FPS") << readout;
}

}  // namespace
