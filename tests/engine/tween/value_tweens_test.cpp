/*
 * Checks how property tweens move positions, rotations, scales, colours, texts and other values
 * over time. A test sets a start value, starts one or more tweens, moves the clock on with
 * Quarters, which counts in steps of 0.25 s, and compares the result with a value worked out by
 * hand. Linear easing is set where a value is read part of the way, so that the expected number is
 * a plain fraction. PathTrack and ComposeTweenText are called directly, without a clock. The fake
 * components near the end keep plain fields behind the accessors that the shortcut tweens read and
 * write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/path_driver.h"
#include "engine/tween/property_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Vector2;
using engine::Vector3;
using tweentest::TweenTest;

// Compares channel by channel with a small tolerance, since interpolated floats need not match
// exactly; the text names the step that failed.
void ExpectColorNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

class Blendable : public TweenTest {};

TEST_F(Blendable, TwoBlendableMovesOnOneTransformAddUp) {
    auto& body = Body();
    body.SetLocalPosition({1.0f, 1.0f, 0.0f});
    engine::DOBlendableLocalMoveBy(body, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    engine::DOBlendableLocalMoveBy(body, {0.0f, 4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    // After 0.25 s the first move has added a quarter of 2 and the second, twice as fast, half of
    // 4: (1 + 0.5, 1 + 2).
    Quarters(1);
    EXPECT_EQ(body.localPosition(), Vector3(1.5f, 3.0f, 0.0f));
    Quarters(3);
    EXPECT_EQ(body.localPosition(), Vector3(3.0f, 5.0f, 0.0f));
}

TEST_F(Blendable, AWriteInBetweenIsKept) {
    auto& body = Body();
    engine::DOBlendableLocalMoveBy(body, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // Half of the move, 1 unit, has been added by now. The write to 10 discards it, and the second
    // half adds the other 1, giving 11; a tween that wrote absolute positions would end at 2.
    Quarters(2);
    body.SetLocalPosition({10.0f, 0.0f, 0.0f});
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 11.0f) << "only the tween's own change is added to the new position";
}

TEST_F(Blendable, AYoyoBreathingLoopAddsToAnotherMoveAndComesBack) {
    auto& bone = Body("Bone");
    bone.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The offset is worked out once, here, as (-0.1, 0, 0). Later changes to the bone do not alter
    // how far the loop swings.
    engine::DOBlendableLocalMoveBy(bone, bone.localPosition() * -0.1f, 1.0f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    engine::DOBlendableLocalMoveBy(bone, {0.0f, 1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // One second is one full pass, so x stands at 1 - 0.1 while the other move has finished at y =
    // 1. The easing curve plays no part at the ends of a pass.
    Quarters(4);
    EXPECT_NEAR(X(bone), 0.9f, 1e-5f);
    EXPECT_NEAR(bone.localPosition().y, 1.0f, 1e-5f);
    Quarters(4);
    EXPECT_NEAR(X(bone), 1.0f, 1e-5f) << "back where it started after a pass out and a pass back";
}

TEST_F(Blendable, AWorldBlendableMoveMovesAChildInWorldSpace) {
    auto& parent = Body("Parent");
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& child = Make("Child", &parent).transform();
    // The offset is in world units. Under a parent scaled by 2, moving 4 in the world takes a
    // local change of 2, which the two checks below tell apart.
    engine::DOBlendableMoveBy(child, {4.0f, 0.0f, 0.0f}, 0.5f);
    Quarters(2);
    EXPECT_NEAR(child.position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(X(child), 2.0f, 1e-5f);
}

// A colour owner whose setter is virtual and passes the colour on, like a colour setting.
class Tint : public engine::Component {
public:
    virtual void ApplyColor(Color c) {
        color = c;
        // Passes the colour on down the chain, so the child links must not form a ring, or the
        // call would never return.
        if (child) child->ApplyColor(c);
    }
    Color GetColor() const { return color; }

    // Kills a running change where it stands and starts a new one from the current colour.
    void ApplyColorAnimated(Color target) {
        // Without the kill, the old and the new tween would both write the colour in the same
        // steps. Killing leaves the colour where it stands, and that is where the next tween
        // starts.
        if (tween.IsActive()) tween.Kill();
        // The component is handed over as the owner of the tween, because both lambdas hold a bare
        // this pointer and must not run once it is gone. Writing through ApplyColor, not the
        // field, keeps overrides and the child in step.
        tween = engine::Tweens::To(
                    *this, [this] { return GetColor(); }, [this](Color c) { ApplyColor(c); }, target, 1.0f)
                    .SetEase(Ease::Linear);
    }

    Color color = Color::black();
    // Not owned; null ends the chain.
    Tint* child = nullptr;
    // Handle to the latest change, kept so that the next one can kill it.
    engine::Tween tween;
};

class Colours : public TweenTest {};

TEST_F(Colours, RestartingAChangeHalfWayContinuesFromTheHalfWayColour) {
    auto& root = Make("Root").AddComponent<Tint>();
    auto& child = Make("Child").AddComponent<Tint>();
    root.child = &child;
    root.ApplyColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    root.ApplyColorAnimated(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Quarters(2);
    ExpectColorNear(root.GetColor(), Color(0.5f, 0.0f, 0.0f, 1.0f), "half-way to red");
    // The restart happens at (0.5, 0, 0) with a full second to run. Red already has its target
    // value and stays, while blue climbs from 0 to 1 and reads 0.5 after two quarters.
    root.ApplyColorAnimated(Color(0.5f, 0.0f, 1.0f, 1.0f));
    Quarters(2);
    ExpectColorNear(root.GetColor(), Color(0.5f, 0.0f, 0.5f, 1.0f),
                    "half-way from the half-way colour to the new one");
    ExpectColorNear(child.GetColor(), root.GetColor(),
                    "every step goes through the virtual setter to the child");
    Quarters(2);
    ExpectColorNear(root.GetColor(), Color(0.5f, 0.0f, 1.0f, 1.0f),
                    "the new colour is reached a second after the restart");
}

TEST_F(Colours, ADestroyedOwnerEndsItsColourChange) {
    auto& owner = Make("Owner").AddComponent<Tint>();
    owner.ApplyColorAnimated(Color::white());
    // The handle is copied out because the field it comes from goes away with the owner, and it is
    // still asked for its state afterwards.
    engine::Tween tween = owner.tween;
    Quarters(1);
    engine::Destroy(owner);
    Quarters(4);
    EXPECT_FALSE(tween.IsActive());
}

class Rotations : public TweenTest {};

TEST_F(Rotations, ARelativeRotationTurnsPast360) {
    auto& body = Body();
    body.SetLocalRotation(30.0f);
    engine::DOLocalRotate(body, 450.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    // Relative means 450 is added to the start: 30 + 225 = 255 half-way and 30 + 450 = 480 at the
    // end. The angle is read back unwrapped, so 480 does not turn into 120.
    Quarters(2);
    EXPECT_FLOAT_EQ(body.localRotation(), 255.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(body.localRotation(), 480.0f);
}

TEST_F(Rotations, FastTakesTheShortWayAndBeyond360TakesTheAngleAsGiven) {
    auto& fast = Body("Fast");
    auto& literal = Body("Literal");
    fast.SetLocalRotation(350.0f);
    literal.SetLocalRotation(350.0f);
    // The same start and target are given to both bodies, so only the rotate mode differs. The
    // first goes 20 degrees up, from 350 to 370, and is at 360 half-way; the second goes 340
    // degrees down, from 350 to 10, and is at 180.
    engine::DOLocalRotate(fast, 10.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOLocalRotate(literal, 10.0f, 1.0f, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_FLOAT_EQ(fast.localRotation(), 360.0f) << "350 to 10 the short way goes up through 360";
    EXPECT_FLOAT_EQ(literal.localRotation(), 180.0f);
}

TEST_F(Rotations, AWorldRotationUnderATurnedParentEndsAtTheWorldAngle) {
    auto& parent = Body("Parent");
    parent.SetLocalRotation(40.0f);
    auto& child = Make("Child", &parent).transform();
    // Tilts x and y away from zero first, so that a rotation which rebuilt all three angles would
    // show up in the last two checks.
    child.SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    engine::DORotate(child, 100.0f, 0.5f);
    Quarters(2);
    // The target is a world angle: with the parent at 40, the child needs a local 60 to stand at
    // 100.
    EXPECT_NEAR(child.rotation(), 100.0f, 1e-4f);
    EXPECT_NEAR(child.localRotation(), 60.0f, 1e-4f);
    EXPECT_EQ(child.localEulerAngles().x, 10.0f) << "the x and y Euler angles stay";
    EXPECT_EQ(child.localEulerAngles().y, 20.0f);
}

class Moves : public TweenTest {};

TEST_F(Moves, XAndYOnlyMovesLeaveTheOtherAxesAlone) {
    auto& body = Body();
    body.SetPosition({0.0f, 2.0f, 3.0f});
    engine::DOMoveX(body, 4.0f, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(body.position(), Vector3(2.0f, 2.0f, 3.0f));
    // Starts while the x move is still half-way, so both run together for the last 0.5 s. Each
    // must write its own axis only, or one would undo the other's progress.
    engine::DOMoveY(body, -1.0f, 0.5f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(body.position(), Vector3(4.0f, -1.0f, 3.0f));
}

TEST_F(Moves, AUniformScaleSetsAllThreeAxes) {
    auto& body = Body();
    // Three different start values, so that each axis has its own distance to cover to the single
    // target.
    body.SetLocalScale({2.0f, 3.0f, 4.0f});
    engine::DOScale(body, 0.0f, 0.5f);
    Quarters(2);
    EXPECT_EQ(body.localScale(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(Moves, APathRunsThroughItsWaypointsAtConstantSpeed) {
    auto& body = Body();
    body.SetPosition({0.0f, 0.0f, 0.0f});
    // The body's position at the start is the first point of the path, so the points are (0,0),
    // (3,0) and (3,1), with segments of length 3 and 1. Time is spread over the total length of 4,
    // not evenly over the segments, which puts the corner at three quarters of a pass.
    engine::Tween path = engine::DOPath(body, {{3.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetLoops(2);
    Quarters(2);
    EXPECT_EQ(body.position(), Vector3(2.0f, 0.0f, 0.0f)) << "half of the length 4";
    Quarters(1);
    EXPECT_EQ(body.position(), Vector3(3.0f, 0.0f, 0.0f));
    // 1.25 s in all: a quarter of the second pass, or 1 unit from the start.
    Quarters(2);
    EXPECT_EQ(body.position(), Vector3(1.0f, 0.0f, 0.0f))
        << "the second pass starts from the first point again";
    Quarters(3);
    EXPECT_EQ(body.position(), Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_FALSE(path.IsActive());
}

TEST_F(Moves, AYoyoPathComesBackAlongTheWay) {
    auto& body = Body();
    engine::DOPath(body, {{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // 1.75 s is one pass out and 0.75 of the pass back. Of the length 4, only 1 is left to the
    // start, which lies on the first segment, so z is 1 and x is already 0.
    Quarters(7);
    EXPECT_NEAR(body.position().z, 1.0f, 1e-5f) << "three quarters of the way back, in depth too";
    EXPECT_NEAR(body.position().x, 0.0f, 1e-5f);
}

TEST(PathTrack, HandlesRepeatedAndSinglePoints) {
    // The first segment has length 0 and must add nothing, nor be divided by. The total length is
    // 2, so half-way is 1 unit past x = 1.
    engine::PathTrack repeated({{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(repeated.At(0.5f), Vector3(2.0f, 0.0f, 0.0f));
    engine::PathTrack single({{5.0f, 5.0f, 0.0f}});
    EXPECT_EQ(single.At(0.5f), Vector3(5.0f, 5.0f, 0.0f));
    // A track with no points gives the zero vector instead of reading a point that is not there.
    EXPECT_EQ(engine::PathTrack().At(0.5f), Vector3());
}

TEST_F(Moves, FromToStartsFromTheGivenValue) {
    auto& holder = Make("Holder");
    // Deliberately far from the given start of 0: a tween that began at the current value would be
    // at 6 half-way, not at 1.
    float y = 10.0f;
    engine::Tweens::FromTo(
        holder, [&] { return y; }, [&](float v) { y = v; }, 0.0f, 2.0f, 0.5f)
        .SetEase(Ease::Linear);
    Quarters(1);
    EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST(TweenText, TheNewTextGrowsOverTheOldOne) {
    EXPECT_EQ(engine::ComposeTweenText("Level 1", "Level 12", 0.0f, engine::ScrambleMode::None), "Level 1");
    // Half of the eight new characters, "Leve", is followed by "l 1" from the old text, so the
    // label looks unchanged.
    EXPECT_EQ(engine::ComposeTweenText("Level 1", "Level 12", 0.5f, engine::ScrambleMode::None), "Level 1");
    EXPECT_EQ(engine::ComposeTweenText("abcdef", "XY", 0.5f, engine::ScrambleMode::None), "Xbcd")
        << "half of the new text, then the old text cut to half-way between the two lengths";
    EXPECT_EQ(engine::ComposeTweenText("", "Hello", 0.4f, engine::ScrambleMode::None), "He");
    // An empty new text has nothing to show, so the old one just shrinks: 4 characters, then 2,
    // then none.
    EXPECT_EQ(engine::ComposeTweenText("Gone", "", 0.5f, engine::ScrambleMode::None), "Go");
    EXPECT_EQ(engine::ComposeTweenText("Gone", "", 1.0f, engine::ScrambleMode::None), "");
    // At the end the text is exact in scramble mode too, with no random digits left over.
    EXPECT_EQ(engine::ComposeTweenText("old", "new", 1.0f, engine::ScrambleMode::Numerals), "new");
}

TEST(TweenText, CharactersAreWholeUtf8Characters) {
    // "Уровень" is seven two-byte characters; a cut must never split one.
    std::string shown = engine::ComposeTweenText("", "Уровень", 0.3f, engine::ScrambleMode::None);
    // 0.3 of seven characters is 2.1, shown as 2, which takes four bytes. Counting bytes instead
    // would give a different cut.
    EXPECT_EQ(shown, "Ур");
    // One new character replaces one old character, though the old one is two bytes long. Skipping
    // a single byte would leave half of a character in the string.
    EXPECT_EQ(engine::ComposeTweenText("Ёж", "ab", 0.5f, engine::ScrambleMode::None), "aж");
}

TEST(TweenText, ScramblingFillsTheRestWithDigits) {
    // A fixed seed makes the random digits the same on every run.
    engine::Random::InitState(7);
    std::string shown =
        engine::ComposeTweenText("old text", "12345678", 0.25f, engine::ScrambleMode::Numerals);
    // Both texts have eight characters, so the length stays 8 throughout: a quarter of it, "12",
    // is final and the other six places are random digits. The assert stops the test before substr
    // is used on a string of the wrong length.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.substr(0, 2), "12");
    for (char c : shown.substr(2)) EXPECT_TRUE(c >= '0' && c <= '9') << "not a digit: " << c;
}

// Stands in for an engine graphic. The shortcuts accept this type though it is declared only here,
// so they are bound to it by the names of its accessors; renaming color or SetColor would stop the
// tests from compiling.
struct FakeSprite : engine::Component {
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
    Color tint = Color::white();
};
struct FakeImage : FakeSprite {
    float fillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    float fill = 1.0f;
};
// Two separate properties on one component, so that two tweens can run on the same target at once.
struct FakeRect : engine::Component {
    Vector2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 p) { anchored = p; }
    Vector2 sizeDelta() const { return size; }
    void SetSizeDelta(Vector2 s) { size = s; }
    Vector2 anchored{};
    Vector2 size{100.0f, 100.0f};
};
struct FakeCamera : engine::Component {
    float orthographicSize() const { return ortho; }
    void SetOrthographicSize(float s) { ortho = s; }
    float ortho = 5.0f;
};
struct FakeText : engine::Component {
    std::string text() const { return shown; }
    void SetText(std::string t) { shown = std::move(t); }
    std::string shown = "Level 1";
};
struct FakeMaterial : engine::Component {
    float GetFloat(const std::string& name) const {
        // Looks the name up without adding it; an unknown name reads as 0.
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    // Two entries, so that a test can move one and see that the other stays.
    std::map<std::string, float> floats{{"Bottom", 1.0f}, {"Top", 1.0f}};
};

class Shortcuts : public TweenTest {};

TEST_F(Shortcuts, ColourAndFadeDriveTheColourAccessors) {
    auto& sprite = Make().AddComponent<FakeSprite>();
    sprite.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Both tweens share the sprite's one colour value. After 0.25 s the colour change is half
    // done, giving (0.5, 0, 0.5), and the slower fade a quarter done, giving alpha 0.75; the alpha
    // of 1 in the colour target must not overwrite it.
    engine::DOColor(sprite, Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f).SetEase(Ease::Linear);
    engine::DOFade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    Quarters(1);
    ExpectColorNear(sprite.color(), Color(0.5f, 0.0f, 0.5f, 0.75f),
                    "the fade moves only alpha, the colour tween the rest");
}

TEST_F(Shortcuts, FillAnchorSizeCameraAndMaterialShortcutsReachTheirEnds) {
    auto& image = Make().AddComponent<FakeImage>();
    auto& rect = Make().AddComponent<FakeRect>();
    auto& camera = Make().AddComponent<FakeCamera>();
    auto& material = Make().AddComponent<FakeMaterial>();
    engine::DOFillAmount(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    engine::DOAnchorPos(rect, Vector2(10.0f, -20.0f), 0.5f).SetEase(Ease::Linear);
    engine::DOSizeDelta(rect, Vector2(800.0f, 600.0f), 0.5f).SetEase(Ease::Linear);
    engine::DOOrthoSize(camera, 7.0f, 0.5f).SetEase(Ease::Linear);
    engine::DOFloat(material, 0.0f, "Bottom", 0.5f).SetEase(Ease::Linear);
    // Half-way through, each value is midway between its start and its target, for example 100 to
    // 800 gives 450 and the camera's 5 to 7 gives 6.
    Quarters(1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(5.0f, -10.0f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(450.0f, 350.0f));
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("Bottom"), 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("Top"), 1.0f) << "only the named float moves";
    Quarters(1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(rect.sizeDelta(), Vector2(800.0f, 600.0f));
    // Both tweens on the rectangle have ended, and finished tweens no longer count for their
    // target.
    EXPECT_FALSE(engine::Tweens::IsTweening(rect));
}

TEST_F(Shortcuts, ATextTweenWritesCharacterByCharacter) {
    auto& label = Make().AddComponent<FakeText>();
    // Clears the default text, whose tail would otherwise follow the new characters while the
    // tween runs.
    label.SetText("");
    engine::DOText(label, "Hello", 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    // Half of five characters is 2.5, which is rounded up to 3.
    EXPECT_EQ(label.text(), "Hel");
    Quarters(2);
    EXPECT_EQ(label.text(), "Hello");
}

TEST_F(Shortcuts, AZeroLengthScrambledTextTweenShowsTheTextAfterItsDelay) {
    auto& label = Make().AddComponent<FakeText>();
    bool done = false;
    // With no duration, the whole change falls on the moment the delay ends. The callback itself
    // reads the label, so this also fixes the order: the last write comes before the completion
    // notice.
    engine::DOText(label, "Level 2", 0.0f, engine::ScrambleMode::Numerals).SetDelay(0.5f).OnComplete([&] {
        done = label.text() == "Level 2";
    });
    Quarters(1);
    EXPECT_EQ(label.text(), "Level 1");
    Quarters(1);
    EXPECT_TRUE(done) << "on completion the new text must be in place";
}

TEST_F(Shortcuts, ShortcutsOnADestroyedComponentStopSafely) {
    auto& object = Make();
    auto& material = object.AddComponent<FakeMaterial>();
    engine::Tween tween = engine::DOFloat(material, 0.0f, "Top", 1.0f);
    Quarters(1);
    // Only the component is destroyed, not its game object; the tween is tied to the component it
    // was started on.
    engine::Destroy(material);
    Quarters(4);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
