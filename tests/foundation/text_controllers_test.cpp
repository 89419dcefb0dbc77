/*
 * Tests small interface components: controllers that put text and numbers into a text field, a
 * text that changes after a delay, a drop-down, a grid, a sorting override, an info box, a button
 * emitter and a coloured label. Each test builds its objects by hand, wires the references the
 * component needs, calls it and looks at the field, the events or the objects' active state.
 * Events are gathered in lists, so their order and the values they carry are checked as well as
 * their number. Where an effect needs time or a frame to pass, the test steps the runtime before
 * looking.
 */
#include "foundation/text_controllers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/advanced_drop_down.h"
#include "foundation/advanced_text.h"
#include "foundation/emit_button_click.h"
#include "foundation/grid_layout_controller.h"
#include "foundation/object_info.h"
#include "foundation/object_info_box.h"
#include "foundation/sorting_overrider.h"
#include "foundation/ui_object.h"
#include "tests/support/headless.h"

namespace {

using UI::TextControllers::FloatTextController;
using UI::TextControllers::IntegerTextController;
using UI::TextControllers::TextController;

// What a controller raised, in order.
struct Heard {
    std::vector<std::string> events;

    // The listeners keep a pointer to this object, so it must stay in place for as long as the
    // controller may raise events. One Heard can listen to several controllers, whose events then
    // share one list.
    void Listen(TextController& controller) {
        controller.OnEmpty.AddListener([this] { events.push_back("empty"); });
        controller.OnNotEmpty.AddListener([this] { events.push_back("not empty"); });
        controller.OnTextChanged.AddListener([this](std::string text) { events.push_back("text " + text); });
    }
};

class TextFieldControls : public testsupport::HeadlessTest {
protected:
    // The starting text goes into the field before anything listens, so it never appears among the
    // events. The type parameter lets plain, float and integer controllers share the same setup.
    template <class Controller>
    Controller& MakeController(const std::string& shown = {}) {
        engine::GameObject& object = Make("Controller");
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(shown);
        auto& controller = object.AddComponent<Controller>();
        controller.textComponent = &text;
        heard.Listen(controller);
        return controller;
    }

    Heard heard;
};

TEST_F(TextFieldControls, ATextSaysWhetherItIsEmptyBeforeItIsAnnounced) {
    struct Case {
        std::string text;
        std::vector<std::string> events;
    };
    // The empty text is announced too, after "empty", so a listener to OnTextChanged must expect
    // "". Each row makes a new controller starting from "old".
    for (const Case& c : std::vector<Case>{{"", {"empty", "text "}}, {"Ana", {"not empty", "text Ana"}}}) {
        heard.events.clear();
        auto& controller = MakeController<TextController>("old");
        controller.Text(c.text);
        EXPECT_EQ(controller.Text(), c.text);
        EXPECT_EQ(heard.events, c.events) << "for \"" << c.text << '"';
    }
}

TEST_F(TextFieldControls, AControllerWithoutAFieldShowsAndRaisesNothing) {
    // No text component is assigned. Writing is then ignored without an event, and reading gives
    // "" and 0.
    auto& controller = Make("Bare").AddComponent<IntegerTextController>();
    heard.Listen(controller);
    int raised = 0;
    controller.OnIntegerChanged.AddListener([&](int) { ++raised; });
    controller.Text("12");
    controller.Change(1);
    EXPECT_EQ(controller.Text(), "");
    EXPECT_EQ(controller.Integer(), 0);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(raised, 0);
}

TEST_F(TextFieldControls, FloatsAreShownInTheFormatAndChangedFromWhatIsShown) {
    auto& controller = MakeController<FloatTextController>();
    std::vector<float> raised;
    controller.OnFloatChanged.AddListener([&](float v) { raised.push_back(v); });
    // Float(value) shows and raises, and so does Change; SetFloat further down shows without
    // raising. That is why raised still holds two values after it.
    controller.Float(2.5f);
    EXPECT_EQ(controller.Text(), "2.50");
    controller.Change(0.25f);
    EXPECT_EQ(controller.Text(), "2.75");
    EXPECT_FLOAT_EQ(controller.Float(), 2.75f);
    EXPECT_EQ(raised, (std::vector<float>{2.5f, 2.75f}));

    controller.SetFloat(1.0f / 3.0f);
    EXPECT_EQ(controller.Text(), "0.33");
    EXPECT_EQ(raised.size(), 2u) << "SetFloat only shows";
    controller.Change(1.0f);
    EXPECT_EQ(controller.Text(), "1.33") << "the change starts from the rounded value shown";
}

TEST_F(TextFieldControls, ShownTextsReadBackAsNumbersWithAPointOrAsZero) {
    struct Case {
        std::string shown;
        float asFloat;
        int asInteger;
    };
    // The whole text must be a number, apart from spaces around it: "12 kg" gives 0, not 12. The
    // exponent in "1e3" is read as a float only, and 99999999999 does not fit an int, so the
    // integer reading is 0.
    const std::vector<Case> cases = {
        {"2.75", 2.75f, 0},  {"-3", -3.0f, -3},         {" 42 ", 42.0f, 42}, {"+7", 7.0f, 7},
        {"2,75", 0.0f, 0},   {"12 kg", 0.0f, 0},        {"", 0.0f, 0},       {"abc", 0.0f, 0},
        {"1e3", 1000.0f, 0}, {"99999999999", 1e11f, 0},
    };
    auto& floats = MakeController<FloatTextController>();
    auto& integers = MakeController<IntegerTextController>();
    for (const Case& c : cases) {
        floats.Text(c.shown);
        integers.Text(c.shown);
        EXPECT_FLOAT_EQ(floats.Float(), c.asFloat) << '"' << c.shown << '"';
        // Neither Text() nor reading applies the integer bounds: "-3" comes back as -3, although
        // Integer(value) would hold it at the minimum.
        EXPECT_EQ(integers.Integer(), c.asInteger) << '"' << c.shown << '"';
    }
}

TEST_F(TextFieldControls, IntegersAreHeldInTheirBoundsButRaisedAsGiven) {
    auto& controller = MakeController<IntegerTextController>();
    std::vector<int> raised;
    controller.OnIntegerChanged.AddListener([&](int v) { raised.push_back(v); });
    // With the default bounds of 1 and 1000000, the setter clamps what is shown but raises the
    // number it was given: 0 shows as 1 and raises 0.
    controller.Integer(0);
    EXPECT_EQ(controller.Text(), "1");
    controller.Integer(2000000);
    EXPECT_EQ(controller.Text(), "1000000");
    EXPECT_EQ(raised, (std::vector<int>{0, 2000000}));

    raised.clear();
    heard.events.clear();
    // Change refuses where the setter clamps: 1000000 + 1 is out of bounds, so nothing is shown or
    // raised. Going down by 999999 lands exactly on 1, which is allowed, and the next step to 0 is
    // refused.
    controller.Change(1);
    EXPECT_EQ(controller.Text(), "1000000");
    EXPECT_TRUE(raised.empty()) << "a sum past the maximum changes nothing";
    EXPECT_TRUE(heard.events.empty());
    controller.Change(-999999);
    EXPECT_EQ(controller.Text(), "1");
    controller.Change(-1);
    EXPECT_EQ(controller.Text(), "1") << "below the minimum";
    EXPECT_EQ(raised, (std::vector<int>{1}));
}

TEST_F(TextFieldControls, AnIntegerChangeNeverOverflows) {
    auto& controller = MakeController<IntegerTextController>();
    // With bounds as wide as int itself, only the overflow can stop a change. A sum that wrapped
    // round would pass the bounds: the maximum added to itself would come out as -2.
    controller.min = std::numeric_limits<int>::min();
    controller.max = std::numeric_limits<int>::max();
    controller.Integer(std::numeric_limits<int>::max());
    controller.Change(std::numeric_limits<int>::max());
    EXPECT_EQ(controller.Integer(), std::numeric_limits<int>::max());
    controller.Integer(std::numeric_limits<int>::min());
    controller.Change(-1);
    EXPECT_EQ(controller.Integer(), std::numeric_limits<int>::min());
}

class AdvancedTexts : public testsupport::HeadlessTest {
protected:
    // The field is filled directly, not through the AdvancedText, so the first text is in place
    // with no delay and no event.
    UI::AdvancedText& MakeText(const std::string& shown, float delay) {
        engine::GameObject& object = Make("Level");
        auto& field = object.AddComponent<engine::Text>();
        field.SetText(shown);
        auto& text = object.AddComponent<UI::AdvancedText>();
        text.field = &field;
        text.delayToChange = delay;
        return text;
    }
};

TEST_F(AdvancedTexts, TheOldTextIsAnnouncedAtOnceAndTheNewOneAfterTheDelay) {
    UI::AdvancedText& text = MakeText("3", 0.5f);
    engine::Text& field = *text.field;
    std::vector<std::string> heard;
    text.OnPreTextChanged.AddListener([&](std::string t) { heard.push_back("pre " + t); });
    text.OnPostTextChanged.AddListener([&](std::string t) { heard.push_back("post " + t); });

    text.Text("4");
    EXPECT_EQ(heard, std::vector<std::string>{"pre 3"});
    // Looks at 0.4 and then at 0.6 seconds, on either side of the 0.5 delay, so the exact frame in
    // which it runs out does not matter.
    StepSeconds(0.4f);
    EXPECT_EQ(field.text(), "3") << "the new text waits out the delay";
    StepSeconds(0.2f);
    EXPECT_EQ(field.text(), "4");
    EXPECT_EQ(heard, (std::vector<std::string>{"pre 3", "post 4"}));
}

TEST_F(AdvancedTexts, AChangeDuringTheDelayReplacesTheWaitingOne) {
    UI::AdvancedText& text = MakeText("3", 0.5f);
    engine::Text& field = *text.field;
    std::vector<std::string> posted;
    text.OnPostTextChanged.AddListener([&](std::string t) { posted.push_back(t); });
    text.Text("4");
    StepSeconds(0.2f);
    // The second text comes 0.2 seconds into the first one's wait. By the time everything has
    // settled "4" must not have been posted at all, neither before "5" nor after it.
    text.Text("5");
    StepSeconds(1.0f);
    EXPECT_EQ(field.text(), "5");
    EXPECT_EQ(posted, std::vector<std::string>{"5"});
}

class SmallWidgets : public testsupport::HeadlessTest {};

TEST_F(SmallWidgets, ADropDownShowsEveryItemOpenAndOnlyTheSelectedOneClosed) {
    auto& dropDown = Make("Drop-down").AddComponent<UI::AdvancedDropDown>();
    std::vector<UI::AdvancedDropDownItem*> items;
    std::vector<std::string> heard;
    for (const char* name : {"Low", "Mid", "High"}) {
        // The items are children of the drop-down but are also entered in its list by hand below.
        auto& item = Make(name, &dropDown.transform()).AddComponent<UI::AdvancedDropDownItem>();
        item.OnSelected.AddListener(
            [&](UI::AdvancedDropDownItem* i) { heard.push_back("+" + i->gameObject().name); });
        item.OnUnselected.AddListener(
            [&](UI::AdvancedDropDownItem* i) { heard.push_back("-" + i->gameObject().name); });
        dropDown.items.emplace_back(&item);
        items.push_back(&item);
    }
    int shows = 0;
    int hides = 0;
    dropDown.OnShow.AddListener([&] { ++shows; });
    dropDown.OnHide.AddListener([&] { ++hides; });

    // The item is selected directly because SelectItem does not tell the new item. "+Mid" comes
    // from this line, and the next one makes the drop-down remember it.
    items[1]->Selected(true);
    dropDown.SelectItem(items[1]);
    dropDown.Hide();
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    EXPECT_TRUE(items[1]->gameObject().activeSelf());
    EXPECT_FALSE(items[2]->gameObject().activeSelf());
    dropDown.Show();
    for (auto* item : items) EXPECT_TRUE(item->gameObject().activeSelf()) << item->gameObject().name;
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);

    // The item selected before is told to unselect, which raises "-Mid". High raises nothing, so
    // the list ends with those two entries.
    dropDown.SelectItem(items[2]);
    EXPECT_FALSE(items[1]->Selected());
    EXPECT_FALSE(items[2]->Selected()) << "the new item is remembered, not told";
    EXPECT_EQ(dropDown.selected.Get(), items[2]);
    EXPECT_EQ(heard, (std::vector<std::string>{"+Mid", "-Mid"}));
}

TEST_F(SmallWidgets, TheGridTakesTheCellSizeOfTheFirstSettingThatHoldsItsShownChildren) {
    auto& grid = Make("Grid").AddComponent<engine::GridLayoutGroup>();
    // A size that no setting uses, so a first case that applied nothing would be noticed.
    grid.cellSize = {90.0f, 90.0f};
    auto& controller = grid.gameObject().AddComponent<UI::GridLayoutController>();
    controller.gridLayout = &grid;
    // The last two ranges overlap from 5 to 9, where the earlier setting wins: 6 shown children
    // give 150, while 12 fit only the last range and give 100.
    controller.countSettings = {
        {{200.0f, 200.0f}, {1, 4}}, {{150.0f, 150.0f}, {5, 9}}, {{100.0f, 100.0f}, {5, 20}}};
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < 12; ++i) children.push_back(&Make("Cell", &grid.transform()));

    struct Case {
        int active;
        engine::Vector2 cell;
    };
    // The row with 0 shown fits no range and expects the size left by the row before it, 100, so
    // these two rows must stay in this order.
    for (const Case& c : std::vector<Case>{{6, {150, 150}},
                                           {4, {200, 200}},
                                           {1, {200, 200}},
                                           {9, {150, 150}},
                                           {12, {100, 100}},
                                           {0, {100, 100}}}) {
        // The twelve children are made once and only switched on or off, which shows that inactive
        // ones are not counted.
        for (int i = 0; i < 12; ++i) children[i]->SetActive(i < c.active);
        controller.ApplyCorrectCountSetting();
        EXPECT_EQ(grid.cellSize.x, c.cell.x) << c.active << " shown";
        EXPECT_EQ(grid.cellSize.y, c.cell.y) << c.active << " shown";
    }
}

TEST_F(SmallWidgets, EachObjectIsLiftedByOneCanvasUntilTheOverrideEnds) {
    engine::GameObject& root = Make("Screen");
    root.AddComponent<engine::Canvas>();
    auto& overrider = root.AddComponent<UI::SortingOverrider>();
    engine::GameObject& play = Make("Play", &root.transform());
    engine::GameObject& shop = Make("Shop", &root.transform());
    engine::RectTransform::Of(play);
    engine::RectTransform::Of(shop);
    overrider.Add(play);
    overrider.Add(shop);

    overrider.CreateOverride(8);
    // A second call while the override is on must neither add another canvas nor change the order
    // from 8 to 9.
    overrider.CreateOverride(9);
    for (engine::GameObject* object : {&play, &shop}) {
        // All canvases on the object are fetched, as a search for one would hide a duplicate.
        const auto canvases = object->GetComponents<engine::Canvas>();
        ASSERT_EQ(canvases.size(), 1u) << object->name;
        EXPECT_TRUE(canvases[0]->overrideSorting());
        EXPECT_EQ(canvases[0]->sortingOrder(), 8) << "the second call lifts nothing again";
    }
    EXPECT_TRUE(overrider.UIObjects()[0].overrided);

    overrider.DestroyOverride();
    // The step lets the removal of the canvases take effect before they are looked for.
    Step();
    EXPECT_TRUE(play.GetComponents<engine::Canvas>().empty());
    EXPECT_FALSE(overrider.UIObjects()[1].overrided);
    overrider.CreateOverride(3);
    EXPECT_EQ(shop.GetComponent<engine::Canvas>()->sortingOrder(), 3) << "lifted again after the end";
}

TEST_F(SmallWidgets, AnInfoBoxShowsTheAssetsPhrasesAndItsIconOnlyWhenItHasOne) {
    engine::GameObject& box = Make("Box");
    // The text is added before the localized text on the same object, and only the localized one
    // is returned, since the info box takes phrase names.
    auto make = [&](const std::string& name) {
        engine::GameObject& object = Make(name, &box.transform());
        object.AddComponent<engine::Text>();
        return &object.AddComponent<engine::LocalizedText>();
    };
    auto& info = box.AddComponent<UI::ObjectInfoBox>();
    info.name = make("Name");
    info.description = make("Description");
    info.icon = &Make("Icon", &box.transform()).AddComponent<engine::Image>();

    ObjectInfoImage needle;
    needle.name = "Needle";
    needle.info = "NeedleInfo";
    needle.image = engine::Sprites::Get("circle");
    info.Show(&needle);
    EXPECT_EQ(info.name->phraseName(), "Needle");
    EXPECT_EQ(info.description->phraseName(), "NeedleInfo");
    EXPECT_TRUE(info.icon->gameObject().activeSelf());
    EXPECT_EQ(info.icon->sprite(), needle.image);

    ObjectInfo plain;
    plain.name = "Plasma";
    plain.info = "PlasmaInfo";
    // The same box is used again after an asset with an image; the icon must be hidden, or the
    // needle's picture would stay beside the plasma's text.
    info.Show(&plain);
    EXPECT_EQ(info.name->phraseName(), "Plasma");
    EXPECT_FALSE(info.icon->gameObject().activeSelf());
}

TEST_F(SmallWidgets, EmittingClicksTheButton) {
    auto& button = Make("Button").AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& emit = button.gameObject().AddComponent<EmitButtonClick>();
    // Without a button this does nothing, so the only click counted comes from the second Emit.
    emit.Emit();
    emit.button = &button;
    emit.Emit();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SmallWidgets, AUIObjectTextTakesAColourButNotAnAlpha) {
    engine::GameObject& object = Make("Label");
    auto& field = object.AddComponent<engine::Text>();
    auto& ui = object.AddComponent<UI::Objects::UIObjectText>();
    // The calls go through the base type, as they would from code that knows only a UIObject.
    UI::Objects::UIObject& colourable = ui;
    colourable.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    // This call and the grey scale one leave the field alone: the colour set first remains, with
    // its own alpha of 0.5.
    colourable.SetColorAlpha(1.0f);
    colourable.SetColorGrayScale(0.3f);
    // The text was never assigned; the component finds the one on its own object.
    EXPECT_EQ(ui.Text(), &field);
    EXPECT_EQ(field.color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

}  // namespace
