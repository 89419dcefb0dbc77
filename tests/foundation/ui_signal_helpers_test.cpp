/*
 * Drives two UI helpers in a headless engine: one turns pointer presses on an element into
 * signals, the other writes numbers into a text through a format. The tests build their objects,
 * act on them and call Step() so that the engine takes in the input or the destruction before the
 * result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/formatted_text_field.h"
#include "foundation/on_down_and_up.h"
#include "tests/support/headless.h"

namespace {

using Journal = std::vector<std::string>;

class UiSignalHelpers : public testsupport::HeadlessTest {};

TEST_F(UiSignalHelpers, PointerDownAndUpOnTheElementBecomeSignals) {
    engine::EventSystem::current();
    engine::GameObject& canvas = Make("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& button = Make("button", &canvas.transform());
    auto& rect = button.AddComponent<engine::RectTransform>();
    // Anchors at the parent's opposite corners with no size delta stretch the button over the
    // canvas, so the screen centre pressed below lies on it.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    button.AddComponent<engine::Image>();
    auto& downAndUp = button.AddComponent<OnDownAndUp>();
    Journal journal;
    downAndUp.OnDown.AddListener([&journal] { journal.push_back("down"); });
    downAndUp.OnUp.AddListener([&journal] { journal.push_back("up"); });
    Step();

    auto& input = runtime().GetSystem<engine::InputSystem>();
    engine::Vector2 center{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    input.PointerDown(engine::kMousePointerId, center);
    Step();
    // The whole journal is compared, so a repeated "down" or an early "up" fails as well.
    EXPECT_EQ(journal, (Journal{"down"}));
    input.PointerUp(engine::kMousePointerId, center);
    Step();
    EXPECT_EQ(journal, (Journal{"down", "up"}));
}

TEST_F(UiSignalHelpers, FormattedFieldFillsItsFormatAndIgnoresAMissingText) {
    auto& text = Make("progress").AddComponent<engine::Text>();
    FormattedTextField field{&text, "{0} / {1}"};
    field.SetValue(3, 10);
    EXPECT_EQ(text.text(), "3 / 10");
    // The field still refers to the text after this; SetValue must then cope, and the reference
    // must read as false.
    engine::Destroy(text.gameObject());
    Step();
    field.SetValue(4, 10);
    EXPECT_FALSE(field.text);
}

}  // namespace
