/*
 * Tests text hints that are spawned as copies of one shared template. The first hint to wake is
 * hidden and kept as that template; SpawnFromTemplate then makes copies through the template's
 * spawner, with their own text, colour and scaled font size. When a world point is given, a copy
 * appears only if the main camera shows that point. Tests therefore call PlaceTemplate before they
 * spawn, except where the lack of a template is the subject.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/text_mesh.h"
#include "foundation/text_hint.h"
#include "tests/support/headless.h"
#include "world/spawner.h"

namespace {

using Effects::TextHint;
using engine::Color;
using engine::Vector3;

// A 1000 x 500 screen and a camera 10 units tall at the origin: the view spans x -10..10
// and y -5..5.
class TextHints : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1000, 500});
        auto& cameraObject = Make("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        // The hint copies itself: its spawner's original is its own template.
        hintTemplate = std::make_shared<engine::Template>();
        *hintTemplate =
            engine::Template("Hint", [source = hintTemplate.get(), this](engine::GameObject& root) {
                // The builder runs when the template is instantiated, so templateFontSize is read
                // then and a test has to set it before PlaceTemplate. It holds a raw pointer to
                // the template because a shared_ptr would make the template own itself.
                auto& text = root.AddComponent<engine::TextMesh>();
                text.SetFontSize(templateFontSize);
                auto& spawner = root.AddComponent<Zorv::Mechanics::Spawn::Spawner>();
                spawner.original = *source;
                auto& hint = root.AddComponent<TextHint>();
                hint.text = &text;
                hint.spawner = &spawner;
            });
    }

    // Only a hint placed while no template lives becomes the template; further calls give
    // ordinary, active hints.
    TextHint& PlaceTemplate() { return *engine::Instantiate<TextHint>(*hintTemplate); }
    static std::vector<TextHint*> LiveCopies() {
        std::vector<TextHint*> copies;
        for (TextHint* hint : engine::FindObjectsOfType<TextHint>(true)) {
            // The template is a TextHint too, so it is left out to count just the copies.
            if (hint != TextHint::template_.Get()) copies.push_back(hint);
        }
        return copies;
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Template> hintTemplate;
    int templateFontSize = 40;
};

TEST_F(TextHints, TheFirstHintBecomesTheHiddenTemplateAndKeepsTheMainCamera) {
    TextHint& first = PlaceTemplate();
    EXPECT_EQ(TextHint::template_.Get(), &first);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(first.main.Get(), camera);
    TextHint& second = PlaceTemplate();
    EXPECT_EQ(TextHint::template_.Get(), &first) << "a later hint leaves the template alone";
    EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST_F(TextHints, AHintWakingAfterTheTemplateDiedBecomesTheNewTemplate) {
    TextHint& first = PlaceTemplate();
    // No step runs before the next placement, so the first hint's destruction is still pending
    // when the second one wakes.
    engine::Destroy(first.gameObject());
    TextHint& second = PlaceTemplate();
    EXPECT_EQ(TextHint::template_.Get(), &second) << "a template on its way out is not a living one";
    Step();
    TextHint& third = PlaceTemplate();
    EXPECT_EQ(TextHint::template_.Get(), &second);
    EXPECT_TRUE(third.gameObject().activeSelf());
}

struct FontCase {
    int templateSize;
    float coefficient;
    int spawnedSize;
};

class HintFontSizes : public TextHints, public ::testing::WithParamInterface<FontCase> {};

TEST_P(HintFontSizes, SpawnedHintTakesTheTemplateSizeTimesTheFactorTruncated) {
    templateFontSize = GetParam().templateSize;
    PlaceTemplate();
    TextHint* hint = TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), GetParam().coefficient);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text->fontSize(), GetParam().spawnedSize);
    // If spawning wrote the size back, the factor would compound: 40 would give 52 for the first
    // hint and 67 for the second.
    EXPECT_EQ(TextHint::template_->text->fontSize(), GetParam().templateSize)
        << "the template keeps its size";
}

// 35 * 1.3 is 45.5 and 33 * 0.5 is 16.5, so these cases tell truncation from rounding up. 40 *
// 1.3f comes to exactly 52 in float arithmetic; in double it is about 51.999998, which would
// truncate to 51.
INSTANTIATE_TEST_SUITE_P(Factors, HintFontSizes,
                         ::testing::Values(FontCase{40, 1.3f, 52}, FontCase{35, 1.3f, 45},
                                           FontCase{40, 1.0f, 40}, FontCase{33, 0.5f, 16}));

TEST_F(TextHints, SpawnedHintsAccumulateEachWithItsOwnTextAndColour) {
    TextHint& source = PlaceTemplate();
    TextHint* xp = TextHint::SpawnFromTemplate("+12 xp", 2.0f, Color(0.24f, 0.6f, 0.88f), 1.0f);
    TextHint* coins = TextHint::SpawnFromTemplate("+3 coins", 2.0f, Color::yellow(), 1.0f);
    TextHint* hp = TextHint::SpawnFromTemplate("-5", 2.0f, Color::red(), 1.3f);
    // The checks below dereference all three, so a failed spawn ends the test here.
    ASSERT_TRUE(xp && coins && hp);
    EXPECT_EQ(LiveCopies().size(), 3u);
    EXPECT_EQ(xp->text->text(), "+12 xp");
    EXPECT_EQ(xp->text->color(), Color(0.24f, 0.6f, 0.88f));
    EXPECT_EQ(coins->text->text(), "+3 coins");
    EXPECT_EQ(hp->text->color(), Color::red());
    for (TextHint* hint : {xp, coins, hp}) EXPECT_TRUE(hint->gameObject().activeInHierarchy());
    EXPECT_EQ(TextHint::template_.Get(), &source);
    EXPECT_FALSE(source.gameObject().activeSelf()) << "spawning must not show the template";
    EXPECT_EQ(source.text->text(), "") << "spawning must not write into the template";
}

struct PointCase {
    const char* name;
    Vector3 point;
    bool shown;
};

class HintPoints : public TextHints, public ::testing::WithParamInterface<PointCase> {};

TEST_P(HintPoints, AHintAtAWorldPointShowsOnlyWhenThePointIsOnScreen) {
    PlaceTemplate();
    TextHint* hint = TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f, GetParam().point);
    if (!GetParam().shown) {
        EXPECT_EQ(hint, nullptr);
        EXPECT_TRUE(LiveCopies().empty()) << "nothing may be spawned for a point off screen";
        return;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform().position(), GetParam().point);
}

// The edges of the view count as on screen: x = 10 is shown, x = 10.01 is not. At 50 pixels per
// unit, 10.01 lies half a pixel outside. The names become suffixes of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Points, HintPoints,
                         ::testing::Values(PointCase{"Centre", {1.0f, 2.0f, 0.0f}, true},
                                           PointCase{"RightEdge", {10.0f, 0.0f, 0.0f}, true},
                                           PointCase{"BottomLeftCorner", {-10.0f, -5.0f, 0.0f}, true},
                                           PointCase{"JustRight", {10.01f, 0.0f, 0.0f}, false},
                                           PointCase{"JustBelow", {0.0f, -5.01f, 0.0f}, false},
                                           PointCase{"FarAbove", {0.0f, 40.0f, 0.0f}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextHints, SetWorldPositionMovesTheHintAndReportsWhereItIs) {
    PlaceTemplate();
    TextHint* hint = TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->SetWorldPosition({3.0f, -1.0f, 0.5f}), (Vector3{3.0f, -1.0f, 0.5f}));
    EXPECT_EQ(hint->transform().position(), (Vector3{3.0f, -1.0f, 0.5f}));
}

TEST_F(TextHints, WithoutATemplateThatCanSpawnNoHintAppears) {
    // No hint has been placed yet, so this call covers the missing template. The two further down
    // cover a living template without a spawner, with and without a world point.
    EXPECT_EQ(TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f), nullptr);
    TextHint& source = PlaceTemplate();
    source.spawner = nullptr;
    EXPECT_EQ(TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f), nullptr);
    EXPECT_EQ(TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f, Vector3::zero()), nullptr);
}

TEST_F(TextHints, WithoutAMainCameraAHintAtAPointDoesNotAppear) {
    PlaceTemplate();
    // The template has already taken this camera as its main one, so holding it must not be enough
    // once it is inactive. The origin is in the middle of the view, which rules out the point as
    // the reason for the null result.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(TextHint::SpawnFromTemplate("+1", 2.0f, Color::white(), 1.0f, Vector3::zero()), nullptr);
    EXPECT_TRUE(LiveCopies().empty());
}

}  // namespace
