/*
 * Checks the transform tree: world poses worked out through parents, reparenting, sibling order,
 * the version stamps that tell readers what has changed, and the placement of fields in memory.
 * Tests build small trees, move one node, and read another's pose or stamp. Stamps are compared
 * with an earlier reading or with each other, never with a fixed number above zero. Several tests
 * leave some nodes unread between moves, because a change must reach them whether or not they were
 * read since the last one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/headless.h"

namespace engine {

// Where a transform's fields lie, by the line of its own fields each should share.
struct TransformLayout {
    // The range is half open: end is one past the field's last byte, so a field that fills its
    // line exactly ends at that line's limit.
    struct Field {
        const char* name;
        uintptr_t line;   // 0: its placement and what marking it and walking up read; 1: the rest
        uintptr_t begin;  // bytes from the first of its own fields
        uintptr_t end;
    };
    // Offsets are measured from this field and not from the object's address, so whatever lies
    // ahead of it in the object does not count.
    static uintptr_t Start(const Transform& t) { return reinterpret_cast<uintptr_t>(&t.parent_); }
    static std::vector<Field> Fields(const Transform& t) {
        // The field is taken by reference so that its address is the member's own and not that of
        // a copy.
        auto at = [&](const char* name, uintptr_t line, const auto& field) {
            uintptr_t begin = reinterpret_cast<uintptr_t>(&field) - Start(t);
            return Field{name, line, begin, begin + sizeof(field)};
        };
        // Written out by hand: a field added to the transform is checked only once it is listed
        // here with its line.
        return {at("parent_", 0, t.parent_),
                at("version_", 0, t.version_),
                at("localVersion_", 0, t.localVersion_),
                at("localPosition_", 0, t.localPosition_),
                at("localEuler_", 0, t.localEuler_),
                at("localScale_", 0, t.localScale_),
                at("worldDirty_", 0, t.worldDirty_),
                at("allBelowDirty_", 0, t.allBelowDirty_),
                at("children_", 1, t.children_),
                at("world_", 1, t.world_),
                at("worldZ_", 1, t.worldZ_),
                at("worldRotation_", 1, t.worldRotation_),
                at("deepVersion_", 1, t.deepVersion_)};
    }
};

}  // namespace engine

namespace {

using engine::Vector3;

class Transforms : public testsupport::HeadlessTest {};

// The text names the failing check, since one test often compares several positions.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Transforms, ChildrenFollowParentPositionRotationAndScale) {
    auto& parent = Make("parent").transform();
    auto& child = Make("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    parent.SetPosition({10, 5, 0});
    parent.SetRotation(90.0f);
    parent.SetLocalScale({2, 2, 1});
    // The offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then added to (10,
    // 5), giving (10, 7).
    ExpectNear(child.position(), {10, 7, 0}, "rotated and scaled offset");
    EXPECT_NEAR(child.rotation(), 90.0f, 1e-4f);
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0}, "inverse of own position");
    // The inverse undoes those steps in reverse order and must return the child's local position.
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0}, "back to local");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseByDefault) {
    auto& a = Make("a").transform();
    auto& b = Make("b").transform();
    a.SetPosition({3, 4, 0});
    a.SetRotation(30.0f);
    b.SetPosition({-2, 1, 0});
    b.SetRotation(45.0f);
    b.SetLocalScale({2, 2, 1});
    a.SetParent(&b);
    // The local values must be rewritten to hold the pose. The world offset (5, 3), turned back by
    // 45 degrees and halved, becomes a local position of about (2.83, -0.71).
    ExpectNear(a.position(), {3, 4, 0}, "world position kept");
    EXPECT_NEAR(a.rotation(), 30.0f, 1e-3f);
    // Under a parent scaled by 2 the local scale has to become 0.5 for the world scale to stay 1.
    EXPECT_NEAR(a.lossyScale().x, 1.0f, 1e-4f);
    // With false the local values are kept instead, so the world position jumps to them.
    a.SetParent(nullptr, false);
    ExpectNear(a.position(), a.localPosition(), "a root's local is its world");
}

TEST_F(Transforms, NegativeScaleMirrorsAndYRotationFlattens) {
    auto& parent = Make("parent").transform();
    auto& child = Make("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    parent.SetLocalScale({-1, 1, 1});
    ExpectNear(child.position(), {-1, 0, 0}, "mirrored by negative scale");
    parent.SetLocalScale({1, 1, 1});
    parent.SetLocalEulerAngles({0, 180, 0});
    // Half a turn about the vertical axis sends x to -x, the same place as the mirror but reached
    // through rotation.
    ExpectNear(child.position(), {-1, 0, 0}, "turned round the vertical axis");
}

TEST_F(Transforms, WorldVersionChangesWhenAnAncestorMoves) {
    auto& root = Make("root").transform();
    auto& leaf = Make("leaf", &Make("mid", &root).transform()).transform();
    // Reading the stamp twice first makes sure that a later difference comes from the move and not
    // from the reading.
    uint64_t before = leaf.worldVersion();
    EXPECT_EQ(leaf.worldVersion(), before) << "reading does not change it";
    root.SetPosition({1, 0, 0});
    // The root is two levels up, so the change has to pass through a middle node that nobody read.
    EXPECT_NE(leaf.worldVersion(), before);
}

TEST_F(Transforms, EveryMoveReachesAllBelowWhicheverOfThemWereReadSince) {
    auto& root = Make("root").transform();
    auto& mid = Make("mid", &root).transform();
    auto& leaf = Make("leaf", &mid).transform();
    auto& side = Make("side", &root).transform();
    leaf.SetLocalPosition({1, 0, 0});
    side.SetLocalPosition({0, 1, 0});
    // Repeated so that later rounds start from the mixed state of read and unread nodes that the
    // round before left behind.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        root.position();  // the root alone brought up to date
        root.SetPosition({x, 0, 0});
        ExpectNear(leaf.position(), {x + 1, 0, 0}, "the leaf read after the root's move");
        // At this point the leaf has been read since the last move and the sibling has not, so the
        // move must reach both an up-to-date branch and a stale one.
        root.SetPosition({x, 10, 0});
        ExpectNear(leaf.position(), {x + 1, 10, 0}, "the leaf read again after the next move");
        // The sibling missed two moves in a row and must show the last: its own offset of 1 on top
        // of 10 gives 11.
        ExpectNear(side.position(), {x, 11, 0}, "a sibling left unread in between");
    }
}

TEST_F(Transforms, TheLocalStampChangesWithItsOwnPlacementOnly) {
    auto& root = Make("root").transform();
    auto& child = Make("child", &root).transform();
    child.SetLocalPosition({1, 0, 0});
    const uint64_t placed = child.localVersion();
    const uint64_t seen = child.worldVersion();
    // Both writes repeat the values held, so neither stamp may move; otherwise readers would redo
    // their work for nothing.
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(child.localRotation());
    EXPECT_EQ(child.localVersion(), placed) << "writing what it holds changes nothing";
    EXPECT_EQ(child.worldVersion(), seen);
    root.SetPosition({5, 0, 0});
    root.SetLocalScale({2, 2, 1});
    EXPECT_EQ(child.localVersion(), placed) << "a parent's move is not its own";
    // The world pose did change through the parent, so this stamp moves while the local one stays.
    EXPECT_NE(child.worldVersion(), seen);
    child.SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_GT(child.localVersion(), root.localVersion())
        << "one counter for all: the newest change is the largest";
    // The two zeros compare equal as floats, so an ordinary comparison would take the second write
    // for a repeat. The test requires the stored bits to be compared.
    child.SetLocalPosition({-0.0f, 0, 0});
    const uint64_t zero = child.localVersion();
    child.SetLocalPosition({0, 0, 0});
    EXPECT_GT(child.localVersion(), zero) << "0 over -0 is a change, bit for bit";
}

TEST_F(Transforms, TheDeepStampMovesWithEveryChangeBelowTheChildrenButNotWithTheChildren) {
    // The body stands in the middle: bone and otherBone are its children, slot and part lie
    // deeper, and world is above it. The tree under elsewhere starts outside and supplies a node
    // that joins later.
    auto& world = Make("world").transform();
    auto& body = Make("body", &world).transform();
    auto& bone = Make("bone", &body).transform();
    auto& slot = Make("slot", &bone).transform();
    auto& part = Make("part", &slot).transform();
    auto& otherBone = Make("otherBone", &body).transform();
    auto& elsewhere = Make("elsewhere").transform();
    auto& stray = Make("stray", &elsewhere).transform();
    // Whether the body's deep stamp moves with each change, in turn.
    auto expect = [&](bool seen, const char* what, const std::function<void()>& change) {
        const uint64_t before = body.deepVersion();
        change();
        EXPECT_EQ(body.deepVersion() != before, seen) << what;
    };
    // Placements of direct children are left out of the stamp; a reader that wants those has to
    // look at the children themselves.
    expect(false, "a child's own position", [&] { bone.SetLocalPosition({0.5f, 0, 0}); });
    expect(false, "a child's own turn", [&] { bone.SetLocalRotation(10.0f); });
    expect(false, "a child's own scale", [&] { bone.SetLocalScale({1.1f, 1, 1}); });
    expect(false, "the body's own move", [&] { body.SetPosition({3, 1, 0}); });
    expect(false, "a move above the body", [&] { world.SetLocalScale({2, 2, 1}); });
    // A repeated value is no change at depth either.
    expect(false, "the same value written again", [&] { slot.SetLocalPosition(slot.localPosition()); });
    expect(true, "a grandchild's position", [&] { slot.SetLocalPosition({0, 1, 0}); });
    expect(true, "a grandchild's world position", [&] { slot.SetPosition({4, 4, 0}); });
    expect(true, "a grandchild's Euler angles", [&] { slot.SetLocalEulerAngles({0, 20, 0}); });
    expect(true, "a grandchild's world turn", [&] { slot.SetRotation(45.0f); });
    expect(true, "a deeper node's scale", [&] { part.SetLocalScale({0.5f, 0.5f, 1}); });
    expect(true, "a deeper node's turn", [&] { part.Rotate(5.0f); });
    expect(true, "a node moved to another child", [&] { slot.SetParent(&otherBone); });
    // The slot's local numbers stay the same here, so it is the change in the tree itself that
    // moves the stamp.
    expect(true, "a node moved back, its local placement kept", [&] { slot.SetParent(&bone, false); });
    expect(true, "a deeper node leaving the tree", [&] { part.SetParent(&elsewhere); });
    expect(true, "a node joining the tree", [&] { stray.SetParent(&slot); });
    expect(true, "a child made on a grandchild", [&] { Make("made", &slot); });
    // From here on direct children count too: gaining or losing one moves the stamp, although
    // moving one does not.
    expect(true, "a child made on the body", [&] { Make("madeOnBody", &body); });
    expect(true, "a child leaving the body", [&] { otherBone.SetParent(nullptr); });
    expect(true, "a child joining the body", [&] { otherBone.SetParent(&body); });
    // The stray joined under slot above, so it is below the body when it is destroyed. The frame
    // is stepped inside the change so that the removal is done before the stamp is read again.
    expect(true, "a deeper node destroyed", [&] {
        engine::Destroy(stray.gameObject());
        Step();
    });
    // The other bone was put back under the body just before, so its end is one the body must hear
    // of.
    expect(true, "a child destroyed", [&] {
        engine::Destroy(otherBone.gameObject());
        Step();
    });
    EXPECT_GT(world.deepVersion(), 0u) << "every node above hears of it too";
    // The last change, the loss of a child of the body, counts for both nodes and leaves the same
    // stamp on each. Moving bone alone would change only the one on world, for which bone is a
    // grandchild.
    EXPECT_EQ(world.deepVersion(), body.deepVersion());
}

TEST_F(Transforms, SiblingOrderAndCyclesRefused) {
    auto& root = Make("root").transform();
    auto& a = Make("a", &root).transform();
    auto& b = Make("b", &root).transform();
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    // The node moved to the front pushes the former first one to index 1.
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // The request is dropped and the root stays a root; accepting it would close a loop that a
    // walk up the parents could never leave.
    root.SetParent(&a);
    EXPECT_EQ(root.parent(), nullptr) << "a parent cannot become its own child's child";
}

TEST_F(Transforms, UpAndRightFollowRotation) {
    auto& t = Make().transform();
    t.SetRotation(90.0f);
    // Positive angles turn counterclockwise: at 90 degrees up points along -x and right along +y.
    EXPECT_NEAR(t.up().x, -1.0f, 1e-5f);
    EXPECT_NEAR(t.right().y, 1.0f, 1e-5f);
    t.SetUp({1, 0});
    // Pointing up along +x is a quarter turn clockwise, hence the negative angle.
    EXPECT_NEAR(t.rotation(), -90.0f, 1e-4f);
}

TEST_F(Transforms, AWatchedTransformCountsEveryChangeOfItsTurnOrParentAndNothingElse) {
    auto& root = Make("root").transform();
    auto& other = Make("other").transform();
    auto& watched = Make("watched", &root).transform();
    auto& unwatched = Make("unwatched", &root).transform();
    watched.WatchTurn();
    // The count is shared by all transforms and may start anywhere, so only differences from this
    // reading are used.
    uint64_t count = engine::Transform::WatchedTurns();
    // Tells whether the count moved since the last call and takes the new value as the next
    // starting point, so each check covers just the changes made after the one before.
    auto counted = [&] {
        const uint64_t now = engine::Transform::WatchedTurns();
        const bool moved = now != count;
        count = now;
        return moved;
    };
    watched.SetLocalRotation(30.0f);
    EXPECT_TRUE(counted()) << "local rotation";
    // The z angle stays at 30, so it is the turn about x that has to be noticed.
    watched.SetLocalEulerAngles({10.0f, 0.0f, 30.0f});
    EXPECT_TRUE(counted()) << "local Euler angles";
    watched.SetRotation(45.0f);
    EXPECT_TRUE(counted()) << "world rotation";
    watched.SetParent(&other, false);
    EXPECT_TRUE(counted()) << "a new parent";
    watched.SetParent(nullptr, true);
    EXPECT_TRUE(counted()) << "no parent";
    watched.SetLocalRotation(watched.localRotation());
    EXPECT_FALSE(counted()) << "the turn it has";
    watched.SetLocalPosition({1.0f, 2.0f, 0.0f});
    watched.SetLocalScale({2.0f, 2.0f, 1.0f});
    // One check covers both writes: either of them being counted would fail it.
    EXPECT_FALSE(counted()) << "placement and size";
    // The watched transform has no parent by now, so turning its former parent does not turn it.
    other.SetRotation(90.0f);
    unwatched.SetLocalRotation(60.0f);
    unwatched.SetParent(&other);
    EXPECT_FALSE(counted()) << "other transforms";
}

// A trigger placed through a bone and a tween moving the bone read its placement and stamp
// and mark it: one line. Walking down to the children or reading the world placement is the other.
TEST_F(Transforms, ItsOwnPlacementSharesOneLineWithWhatMarkingItReads) {
    engine::Transform& bone = Make("Bone").transform();
    // The first field must start a 64-byte line; otherwise the offsets checked below would not
    // match real lines.
    EXPECT_EQ(engine::TransformLayout::Start(bone) % 64, 0u);
    for (const auto& field : engine::TransformLayout::Fields(bone)) {
        EXPECT_GE(field.begin, 64 * field.line) << field.name;
        EXPECT_LE(field.end, 64 * (field.line + 1)) << field.name;
    }
    // Bounds the whole object to four such lines, including whatever lies outside the listed
    // fields.
    EXPECT_LE(sizeof(engine::Transform), 256u);
}

}  // namespace
