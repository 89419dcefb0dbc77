/*
 * Checks buttons, images, text and sliders through what a player would do and see. The tests build
 * a small canvas, send pointer presses or set properties, and then read either the control's own
 * state or the draw records of a frame, where tints, group alpha, fill and text layout show up.
 * Buttons share one canvas and one click counter in the base fixture, and the slider tests extend
 * that fixture with a slider and its fill.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::DrawKind;

class Controls : public uitest::UiTest {
protected:
    engine::Button& MakeButton(engine::Rect screen) {
        // The canvas is made on first use and shared by later buttons.
        if (!canvas_) canvas_ = &MakeCanvas("Canvas");
        auto& image = MakeImage("Button", canvas_->transform(), screen);
        auto& button = image.gameObject().AddComponent<engine::Button>();
        engine::ColorBlock colors;
        // With no fade, a tint is complete as soon as the state changes, so tests can compare
        // exact colours; the cross-fade test sets a duration of its own.
        colors.fadeDuration = 0.0f;
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {1, 1, 1, 0.25f};
        button.SetColors(colors);
        button.onClick.AddListener([this] { ++clicks_; });
        return button;
    }
    // Returns the colour as drawn, with tints applied, not the one stored on the image. An image
    // that was not drawn gives the clear colour, so the comparison fails instead of reading a null
    // record.
    Color DrawnColour(const engine::GameObject& object) {
        const auto* record = Frame().FindFor(object, DrawKind::Image);
        return record ? record->color : Color::clear();
    }

    engine::Canvas* canvas_ = nullptr;
    int clicks_ = 0;
};

TEST_F(Controls, AButtonClicksWhileInteractable) {
    auto& button = MakeButton({0, 0, 200, 100});
    Click({100, 50});
    EXPECT_EQ(clicks_, 1);
    button.SetInteractable(false);
    Click({100, 50});
    EXPECT_EQ(clicks_, 1) << "a disabled button must not click";
    // The button's own flag is switched back on first, so that the group alone accounts for the
    // click that does not come.
    button.SetInteractable(true);
    auto& group = canvas_->gameObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    Click({100, 50});
    EXPECT_EQ(clicks_, 1) << "a group above that is not interactable disables the button";
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(Controls, AGraphicBelongsToTheNearestEnabledCanvasAboveIt) {
    auto& outer = MakeCanvas("Outer");
    auto& inner = Make("Inner", &outer.transform()).AddComponent<engine::Canvas>();
    auto& image = MakeImage("Icon", inner.transform(), {0, 0, 10, 10});
    EXPECT_EQ(image.canvas(), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(image.canvas(), &outer) << "a disabled canvas is passed over";
    auto& loose = Make("Loose").AddComponent<engine::Image>();
    EXPECT_EQ(loose.canvas(), nullptr) << "outside any canvas";
}

TEST_F(Controls, TintsFollowTheStateWithoutTouchingTheColour) {
    auto& button = MakeButton({0, 0, 200, 100});
    auto& image = *button.GetComponent<engine::Image>();
    image.SetColor({1, 0, 0, 1});
    EXPECT_EQ(DrawnColour(button.gameObject()), Color(1, 0, 0, 1)) << "normal";
    // The tint multiplies the image's colour: red (1, 0, 0, 1) times the pressed (0.5, 0.5, 0.5,
    // 1) gives (0.5, 0, 0, 1). The disabled tint lowers only the alpha, to 0.25.
    Press({100, 50});
    EXPECT_EQ(DrawnColour(button.gameObject()), Color(0.5f, 0, 0, 1)) << "pressed";
    Release({100, 50});
    EXPECT_EQ(DrawnColour(button.gameObject()), Color(1, 0, 0, 1)) << "released";
    button.SetInteractable(false);
    EXPECT_EQ(DrawnColour(button.gameObject()), Color(1, 0, 0, 0.25f)) << "disabled";
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1)) << "the image's own colour is left as the game set it";
}

TEST_F(Controls, TintsCrossFadeInRealTime) {
    auto& button = MakeButton({0, 0, 200, 100});
    engine::ColorBlock colors = button.colors();
    colors.fadeDuration = 0.2f;
    button.SetColors(colors);
    // Stops game time, so a fade that ran on it would stay at the normal tint. The scale is shared
    // by the whole program and is put back at the end; the checks in between are EXPECTs, which do
    // not leave the test early, so that line is reached.
    engine::Time::SetTimeScale(0.0f);
    input().PointerDown(engine::kMousePointerId, {100, 50});
    // 0.1 s of the 0.2 s fade. Only a range is checked, not the exact middle.
    Step(1, 0.1f);
    Color halfway = DrawnColour(button.gameObject());
    EXPECT_GT(halfway.r, 0.5f);
    EXPECT_LT(halfway.r, 1.0f) << "on the way to the pressed tint even with game time stopped";
    Step(5, 0.1f);
    EXPECT_EQ(DrawnColour(button.gameObject()), Color(0.5f, 0.5f, 0.5f, 1));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Controls, CanvasGroupAlphaMultipliesDownTheTree) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeImage("Panel", canvas.transform(), {0, 0, 100, 100});
    auto& icon = MakeImage("Icon", panel.transform(), {0, 0, 10, 10});
    icon.SetColor({1, 1, 1, 0.8f});
    panel.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    canvas.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    const auto& frame = Frame();
    // The panel has its own group and the canvas's above it: 0.5 * 0.5 = 0.25. The icon has no
    // group but sits below both, so its own 0.8 becomes 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(frame.FindFor(panel.gameObject(), DrawKind::Image)->color.a, 0.25f);
    EXPECT_FLOAT_EQ(frame.FindFor(icon.gameObject(), DrawKind::Image)->color.a, 0.2f);
}

TEST_F(Controls, FillAmountsAreRecorded) {
    auto& canvas = MakeCanvas("Canvas");
    auto& bar = MakeImage("Bar", canvas.transform(), {0, 0, 200, 20});
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetFillAmount(0.3f);
    auto& plain = MakeImage("Plain", canvas.transform(), {0, 50, 200, 20});
    // Left at the default image type, where the fill amount is stored but does not affect drawing.
    plain.SetFillAmount(0.3f);
    const auto& frame = Frame();
    EXPECT_FLOAT_EQ(frame.FindFor(bar.gameObject(), DrawKind::Image)->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(frame.FindFor(plain.gameObject(), DrawKind::Image)->fillAmount, 1.0f)
        << "a simple image is drawn whole";
    // Values outside 0 to 1 are clamped: 1.7 is drawn as 1 and -2 is stored as 0.
    bar.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(Frame().FindFor(bar.gameObject(), DrawKind::Image)->fillAmount, 1.0f);
    bar.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    const auto& empty = Frame();
    EXPECT_NE(empty.FindFor(bar.gameObject(), DrawKind::Image), nullptr) << "an empty bar is still recorded";
}

TEST_F(Controls, AHorizontalFillCoversItsShareOfTheRectangle) {
    auto& canvas = MakeCanvas("Canvas");
    auto& bar = MakeImage("Bar", canvas.transform(), {100, 0, 200, 20});
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    // Origin 1 is the right edge for a horizontal fill. The bar spans x from 100 to 300, and a
    // quarter of it is 50 pixels, so the filled part starts at 250.
    bar.SetFillOrigin(1);
    bar.SetFillAmount(0.25f);
    const auto& frame = Frame();
    // Starts far above any screen position, so a frame without vertices fails the check. The bar
    // is the only image made here, so the leftmost vertex is its own.
    float minX = 1e9f;
    for (const auto& v : frame.vertices) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 250.0f) << "filled from the right, a quarter of 200 pixels";
}

TEST_F(Controls, TextIsRecordedWithItsRectangle) {
    auto& canvas = MakeCanvas("Canvas");
    auto& object = Make("Label", &canvas.transform());
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("Level 3");
    text.SetColor(Color::yellow());
    text.SetFontSize(20);
    engine::RectTransform::Of(object).SetSizeDelta({160, 30});
    const auto& frame = Frame();
    const auto* record = frame.FindText("Level 3");
    // Asserted because the record is read through the pointer right after; the same goes for the
    // command list before back() is used.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, DrawKind::Text);
    EXPECT_EQ(record->color, Color::yellow());
    EXPECT_FLOAT_EQ(record->screenRect.width, 160);
    ASSERT_FALSE(frame.commands.empty());
    EXPECT_EQ(frame.commands.back().text, "Level 3");
    EXPECT_EQ(frame.commands.back().pixelSize, 20);
}

TEST_F(Controls, TextWrapsAtItsWidthAndDropsLinesThatDoNotFit) {
    auto& canvas = MakeCanvas("Canvas");
    auto& object = Make("Paragraph", &canvas.transform());
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(20);
    text.SetText("one two three four five six");
    auto& rect = engine::RectTransform::Of(object);
    // Half the width of the text on one line forces at least one break, whatever the font's
    // measures are. The height of 1000 leaves room for every line.
    rect.SetSizeDelta({text.preferredWidth() / 2.0f, 1000});
    // Kept as the reference, because the exact number of lines depends on the font.
    size_t wrapped = text.Layout(1.0f).lines.size();
    EXPECT_GE(wrapped, 2u);
    rect.SetSizeDelta({text.preferredWidth() / 2.0f, 30});
    EXPECT_EQ(text.Layout(1.0f).lines.size(), 1u) << "only one line fits 30 units";
    // Vertical overflow brings back the lines cut by the height, still broken at the width.
    // Horizontal overflow then stops the wrapping itself, which leaves one line.
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    EXPECT_EQ(text.Layout(1.0f).lines.size(), wrapped);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.Layout(1.0f).lines.size(), 1u);
}

// Builds a slider 400 wide, starting at x = 100, whose fill has no size of its own. Its drawn
// width comes from the anchors the slider moves, so value and width can be checked against each
// other.
class SliderTest : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        auto& background = MakeImage("Slider", canvas.transform(), {100, 100, 400, 20});
        slider_ = &background.gameObject().AddComponent<engine::Slider>();
        auto& area = Make("Fill Area", &background.transform());
        auto& areaRect = engine::RectTransform::Of(area);
        // Anchors from corner to corner with no extra size make the area exactly as large as the
        // background.
        areaRect.SetAnchors({0, 0}, {1, 1});
        areaRect.SetSizeDelta({0, 0});
        auto& fill = Make("Fill", &area.transform()).AddComponent<engine::Image>();
        fillRect_ = &engine::RectTransform::Of(fill.gameObject());
        fillRect_->SetSizeDelta({0, 0});
        slider_->SetFillRect(fillRect_);
        // Records every notice in order, so the tests can also see when none was sent.
        slider_->onValueChanged.AddListener([this](float v) { changes_.push_back(v); });
    }
    engine::Slider* slider_ = nullptr;
    engine::RectTransform* fillRect_ = nullptr;
    std::vector<float> changes_;
};

TEST_F(SliderTest, TheFillStretchesToTheValue) {
    slider_->SetRange(0, 200);
    // 50 of 200 is a quarter: the right anchor goes to 0.25, and the fill is drawn 100 of 400
    // pixels wide. The single entry in the list shows that setting the range sent no notice.
    slider_->SetValue(50);
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.25f);
    EXPECT_EQ(fillRect_->anchorMax().x, 0.25f);
    const auto* fill = Frame().FindFor(*engine::GameObject::Find("Fill"), DrawKind::Image);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->screenRect.width, 100.0f);
    EXPECT_EQ(changes_, std::vector<float>{50});
    slider_->SetValue(50);
    slider_->SetValueWithoutNotify(80);
    EXPECT_EQ(changes_, std::vector<float>{50}) << "no notice for the same value or without notify";
    slider_->SetValue(500);
    EXPECT_FLOAT_EQ(slider_->value(), 200) << "clamped to the range";
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    // The value is the pointer's share of the width: (400 - 100) / 400 = 0.75, and at 200 it is
    // 0.25. At 900 the pointer is far outside the slider, yet the drag goes on and the value stops
    // at 1.
    Press({400, 110});
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-5f);
    MoveTo({200, 110});
    EXPECT_NEAR(slider_->value(), 0.25f, 1e-5f);
    MoveTo({900, 110});
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    Release({900, 110});
    slider_->SetWholeNumbers(true);
    slider_->SetRange(0, 10);
    // (226 - 100) / 400 = 0.315, which is 3.15 on the range of 0 to 10.
    Press({226, 110});
    EXPECT_FLOAT_EQ(slider_->value(), 3.0f) << "3.15 rounds to a whole number";
    Release({226, 110});
    slider_->SetDirection(engine::SliderDirection::RightToLeft);
    // 420 is 0.8 of the way from the left, so 0.2 from the right: 2 of 10. The fill now hangs on
    // the right edge, and its left anchor moves instead, to 1 - 0.2 = 0.8.
    Press({420, 110});
    EXPECT_FLOAT_EQ(slider_->value(), 2.0f) << "from the right, four fifths along is a fifth";
    EXPECT_EQ(fillRect_->anchorMin().x, 0.8f);
}

}  // namespace
