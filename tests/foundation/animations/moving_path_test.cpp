/*
 * Checks how a MovingPath collects its points from named children and how it then moves its target
 * along them. The fixture builds a holder with children, a separate mover and a path of four
 * seconds. The first frame reads the children and starts the motion, so each test changes the
 * settings before it. Later positions follow from length and time: the three-point path used most
 * is 8 units long and is covered at 2 units a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/animations/moving_path.h"
#include "tests/support/headless.h"

namespace {

using Animations::MovingPath;

constexpr float kDt = 0.05f;
constexpr float kTolerance = 1e-3f;
constexpr const char* kInvalid = "Invalid MP-Point name format";

class MovingPathTest : public testsupport::HeadlessTest {
protected:
    struct Point {
        std::string name;
        engine::Vector3 at;
    };
    // A path whose children stand at the given places, in the given child order.
    MovingPath& Path(const std::vector<Point>& children) {
        engine::GameObject& holder = Make("Path");
        // The holder stands away from the origin, so a path that used the children's local
        // positions instead of world positions would be 100 units off in x.
        holder.transform().SetPosition({100.0f, 0.0f, 0.0f});
        for (const Point& child : children)
            Make(child.name, &holder.transform()).transform().SetPosition(child.at);
        auto& path = holder.AddComponent<MovingPath>();
        path.target = &Make("Mover");
        path.completeTime = 4.0f;
        return path;
    }
    engine::Vector3 Mover(const MovingPath& path) const { return path.target->transform().position(); }
    void Run(float seconds) { StepSeconds(seconds, kDt); }
    // The first frame takes no time, so the moves are timed from where they start.
    void FirstFrame() { Step(1, 0.0f); }
};

// Compares x and y within the tolerance and leaves z out. The text tells which moment of a test
// failed.
void ExpectAt(engine::Vector3 actual, engine::Vector3 expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << when;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << when;
}

TEST_F(MovingPathTest, NumberedChildrenMakeThePathInTheirNumbersOrder) {
    MovingPath& path =
        Path({{"MP1", {0, 0, 0}}, {"Other", {9, 9, 0}}, {"MP2", {4, 0, 0}}, {"MP3", {4, 4, 0}}});
    FirstFrame();
    ASSERT_EQ(path.Positions().size(), 3u) << "children without the prefix are no points";
    ExpectAt(path.Positions()[1], {4, 0, 0}, "the second point");
    EXPECT_FALSE(log().Contains(kInvalid));
}

TEST_F(MovingPathTest, APointThatCannotBePlacedYetIsLoggedAndSkipped) {
    // Children are handled in child order. MP2 comes while the list is empty, and place 2 would
    // leave a gap, so it is dropped and not tried again once MP1 has arrived.
    MovingPath& path = Path({{"MP2", {4, 0, 0}}, {"MP1", {0, 0, 0}}});
    FirstFrame();
    ASSERT_EQ(path.Positions().size(), 1u);
    ExpectAt(path.Positions()[0], {0, 0, 0}, "MP1 alone");
    EXPECT_EQ(log().Count(kInvalid), 1u);
}

TEST_F(MovingPathTest, NamesWithoutAUsableNumberAreLoggedAndSkipped) {
    // Letters, zero, a negative number and a number too large for an int are each refused with one
    // log entry. They take no place, so MP2 still goes in as the second point.
    MovingPath& path = Path({{"MP1", {0, 0, 0}},
                             {"MPx", {1, 0, 0}},
                             {"MP0", {2, 0, 0}},
                             {"MP-1", {3, 0, 0}},
                             {"MP99999999999", {4, 0, 0}},
                             {"MP2", {5, 0, 0}}});
    FirstFrame();
    EXPECT_EQ(path.Positions().size(), 2u);
    EXPECT_EQ(log().Count(kInvalid), 4u);
}

TEST_F(MovingPathTest, ALaterNumberInsertsBeforeTheOnesAfterIt) {
    // A result of 0 means that the name gives no place, which is unambiguous because places count
    // from 1. A space before the digits is accepted.
    EXPECT_EQ(MovingPath::PointNumber("MP12"), 12);
    EXPECT_EQ(MovingPath::PointNumber("MP 3"), 3);
    EXPECT_EQ(MovingPath::PointNumber("MP"), 0);
    EXPECT_EQ(MovingPath::PointNumber("Point1"), 0);
    // Inserting at place 2 moves what was there one further, so of two children with the same
    // number the later one comes first.
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}, {"MP2", {2, 0, 0}}});
    FirstFrame();
    ASSERT_EQ(path.Positions().size(), 3u);
    ExpectAt(path.Positions()[1], {2, 0, 0}, "the later MP2 goes in at place 2");
    ExpectAt(path.Positions()[2], {4, 0, 0}, "pushing the first MP2 on");
}

TEST_F(MovingPathTest, TheTargetGoesRoundThePathForEverAtEvenSpeed) {
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}, {"MP3", {4, 4, 0}}});
    FirstFrame();
    ExpectAt(Mover(path), {0, 0, 0}, "put on the first point");
    Run(2.0f);
    ExpectAt(Mover(path), {4, 0, 0}, "half the time, half the length");
    // At 4 s the round is over and the target jumps from the last point to the first. The path is
    // not closed, so no time goes into a way back.
    Run(2.0f);
    ExpectAt(Mover(path), {0, 0, 0}, "a new round starts from the first point");
    Run(1.0f);
    ExpectAt(Mover(path), {2, 0, 0}, "and runs it again");
}

TEST_F(MovingPathTest, YoyoRunsThePathBackAndForth) {
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}, {"MP3", {4, 4, 0}}});
    path.yoyo = true;
    FirstFrame();
    // Four seconds lead to the end at (4, 4). The fifth goes back 2 units along the last leg,
    // which gives (4, 2).
    Run(5.0f);
    ExpectAt(Mover(path), {4, 2, 0}, "on its way back");
}

TEST_F(MovingPathTest, WithoutSkippingTheTargetStartsWhereItStands) {
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}});
    path.skipInitialPosition = false;
    // The starting place becomes part of the route, which then runs from -4 to 4. One of the two
    // seconds covers 4 of the 8 units and ends at 0.
    path.target->transform().SetPosition({-4, 0, 0});
    path.completeTime = 2.0f;
    FirstFrame();
    Run(1.0f);
    ExpectAt(Mover(path), {0, 0, 0}, "half the way from where it stood to the last point");
}

TEST_F(MovingPathTest, StartingPartWayRunsOnePassFromThatPointThenTheWholeLoop) {
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}, {"MP3", {4, 4, 0}}});
    // The index counts from 0, so 1 is the second point, MP2. The single first pass has its own
    // duration: the 4 units left to the end take 2 s.
    path.startFrom = 1;
    path.startFromCompleteTime = 2;
    FirstFrame();
    ExpectAt(Mover(path), {4, 0, 0}, "put on the start point");
    Run(1.0f);
    ExpectAt(Mover(path), {4, 2, 0}, "half way through the first pass");
    // The first pass ends here, and the loop begins at the first point rather than at the start
    // point. From then on the full 8 units take the usual 4 s.
    Run(1.0f);
    ExpectAt(Mover(path), {0, 0, 0}, "then the whole path from its first point");
    Run(2.0f);
    ExpectAt(Mover(path), {4, 0, 0}, "at its own pace");
}

TEST_F(MovingPathTest, AStartPointPastTheEndStartsTheWholeLoop) {
    MovingPath& path = Path({{"MP1", {0, 0, 0}}, {"MP2", {4, 0, 0}}});
    // Two points have the indexes 0 and 1, so 2 is just past the end. There is no part way to run,
    // and the plain loop of 4 units in 4 s begins at once.
    path.startFrom = 2;
    FirstFrame();
    ExpectAt(Mover(path), {0, 0, 0}, "on the first point");
    Run(2.0f);
    ExpectAt(Mover(path), {2, 0, 0}, "moving on the whole loop");
}

TEST_F(MovingPathTest, APathWithoutPointsMovesNothing) {
    MovingPath& path = Path({{"Other", {3, 3, 0}}});
    path.target->transform().SetPosition({1, 1, 0});
    // A start point is set as well, so that the branch for starting part way also meets the empty
    // list. The direct call further down must not create a tween either.
    path.startFrom = 1;
    FirstFrame();
    Run(1.0f);
    ExpectAt(Mover(path), {1, 1, 0}, "still where it stood");
    EXPECT_FALSE(engine::Tweens::IsTweening(path.target->transform()));
    path.StartMoving();
    EXPECT_FALSE(engine::Tweens::IsTweening(path.target->transform()));
}

}  // namespace
