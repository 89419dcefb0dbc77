/*
 * Feeds item and play documents to the content readers as plain text and checks both what they
 * report and what they return. Two parameterised suites share one row type, a bad document with
 * the error it must yield: the reader fills a vector of errors, the test joins it into one string
 * and looks for the expected words. The plain fixture after them covers counts at and past the
 * ends of their ranges, a sprite name with an odd character, and the shipped files, read once from
 * text and once through the loaders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/play_data.h"
#include "tests/support/headless.h"

namespace {

// Copies the file through its stream buffer, so blanks and line ends arrive as they are. A file
// that does not open gives an empty string, with no failure reported here.
std::string AssetText(const char* name) {
    std::ifstream in(std::string(MICROBES_ASSETS_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The brackets are balanced at any depth, so the text is well-formed JSON: Nested(2) gives
// {"items":[[]]}.
std::string Nested(size_t depth) {
    return "{\"items\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// The newline after each error keeps a search from matching across the end of one error and the
// start of the next.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// One row of either suite. The name becomes the end of the test's name, so it must be unique
// within its suite and hold only letters, digits and underscores, as GoogleTest demands.
struct BadData {
    const char* name;
    std::string text;
    std::string error;  // one error holds this whole, path first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadData. Without it a row would be printed as the raw bytes of the struct.
void PrintTo(const BadData& data, std::ostream* out) {
    *out << data.name;
}

// A hostile or mistyped document is an error naming its path, never a throw, and what is
// wrong stays at its default.
class BadItems : public testsupport::HeadlessTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadItems, AreReportedWithTheirPathInTheFile) {
    std::vector<std::string> errors;
    std::vector<content::ItemSpec> items;
    EXPECT_NO_THROW(items = content::ReadItems(GetParam().text, errors));
    // Searches for a part of the text, so a document may raise further errors beside the expected
    // one. The whole list is printed on failure.
    EXPECT_NE(Joined(errors).find(GetParam().error), std::string::npos) << Joined(errors);
}

// The fields of a complete item without the braces around them, so that a row can append one bad
// field after a comma and close the object itself.
const std::string kItem = R"("name": "Thorn", "sprite": "polygon", "size": [1, 1], "offset": 0, "dna": 1)";

// The rows for sides probe just below the range, with 2 against a minimum of 3, and far above the
// maximum of 64. The 1e300 of 'dna' must show in the message as 1e+300, which a value already
// squeezed into an int could not do. A bare 5 in the list is reported as an item lacking its name.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadItems,
    ::testing::Values(
        BadData{"ItemsNotAList", R"({"items": 5})", "items.json: 'items' must be an array"},
        BadData{"ItemNotAnObject", R"({"items": [5]})", "items.json: items[0]: 'name' is missing"},
        BadData{"NameNotAString", R"({"items": [{"name": 5}]})", "items[0]: 'name' must be a string"},
        BadData{"DocumentNotAnObject", "[1, 2]", "items.json: must hold an object"},
        BadData{"BiteNotAnObject", "{\"items\": [{" + kItem + ", \"bite\": 5}]}",
                "items.json: items[0]: 'bite' must be an object"},
        BadData{"ChangersNotAList", "{\"items\": [{" + kItem + ", \"changers\": {\"a\": 1}}]}",
                "items[0]: 'changers' must be an array"},
        BadData{"ChangerParameterNotAString",
                "{\"items\": [{" + kItem + ", \"changers\": [{\"parameter\": 7, \"value\": 1}]}]}",
                "items.json: items[0].changers[0]: 'parameter' must be a string"},
        BadData{"SizeOfText", "{\"items\": [{" + kItem + ", \"turn\": \"left\"}]}",
                "items[0]: 'turn' must be a number"},
        BadData{"DnaPastTheIntRange", R"({"items": [{"dna": 1e300}]})",
                "items[0]: 'dna' is 1e+300; it must be from 0 to 1000"},
        BadData{"NegativeDna", R"({"items": [{"dna": -1}]})",
                "items[0]: 'dna' is -1; it must be from 0 to 1000"},
        BadData{"PolygonOfAHundredMillionSides", "{\"items\": [{" + kItem + ", \"sides\": 100000000}]}",
                "items.json: items[0]: 'sides' is 100000000; it must be from 3 to 64"},
        BadData{"PolygonOfIntMaxSides", "{\"items\": [{" + kItem + ", \"sides\": 2147483647}]}",
                "'sides' is 2147483647; it must be from 3 to 64"},
        BadData{"PolygonOfTwoSides", "{\"items\": [{" + kItem + ", \"sides\": 2}]}",
                "'sides' is 2; it must be from 3 to 64"},
        BadData{"DeepNesting", Nested(300000), "items.json: nested deeper than 256 levels"},
        BadData{"PointOfNoReach",
                "{\"items\": [{" + kItem +
                    R"(, "bite": {"radius": 1, "damage": 1, "mode": "Enter", "point": {"radius": 0}}}]})",
                "items.json: items[0].bite.point: 'radius' is 0; it must be above 0"},
        BadData{"PointOfAnUnknownType",
                "{\"items\": [{" + kItem +
                    R"(, "bite": {"radius": 1, "damage": 1, "mode": "Enter", "point": {"type": "Cone"}}}]})",
                "items[0].bite.point: type is Point or Directional, not 'Cone'"},
        BadData{
            "DirectionalPointOfNoAngle",
            "{\"items\": [{" + kItem +
                R"(, "bite": {"radius": 1, "damage": 1, "mode": "Enter", "point": {"type": "Directional", "angle": -5}}}]})",
            "items[0].bite.point: 'angle' is -5; it must be above 0"}),
    [](const auto& p) { return std::string(p.param.name); });

// A fixture of its own, because an instantiation runs its rows through every test of its suite,
// and these documents are meant for ReadPlay alone.
class BadPlay : public testsupport::HeadlessTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadPlay, AreReportedWithTheirPathInTheFile) {
    std::vector<std::string> errors;
    content::PlaySpec play;
    // The result is declared before this line because EXPECT_NO_THROW puts its statement in a
    // block of its own, and the check on decorations below still needs it.
    EXPECT_NO_THROW(play = content::ReadPlay(GetParam().text, errors));
    EXPECT_NE(Joined(errors).find(GetParam().error), std::string::npos) << Joined(errors);
    // Checked for each row, whatever is wrong in it: a rejected 2147483647 that still reached the
    // result would fail here even with the right error reported.
    EXPECT_LE(play.decorations, 1000);
}

// The DeepNesting text is never closed and is not valid JSON either, so the row also demands that
// the depth is reported rather than a parse error. NotJson matches only the start of the JSON
// library's message, leaving its wording free. The 16 side bones lie one past the maximum of 15.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadPlay,
    ::testing::Values(
        BadData{"PlayerNotAnObject", R"({"player": 5})", "play.json: 'player' must be an object"},
        BadData{"RadiusOfText", R"({"arenaRadius": "wide"})", "play.json: 'arenaRadius' must be a number"},
        BadData{"ColourTooShort", R"({"background": [1, 2]})", "play.json: 'background' needs 4 numbers"},
        BadData{"CameraOfNoSize", R"({"camera": {"viewSize": 0, "followSpeed": 3}})",
                "play.json: camera: 'viewSize' is 0; it must be above 0"},
        BadData{"CameraNotAnObject", R"({"camera": 8})", "play.json: 'camera' must be an object"},
        BadData{"RimColourTooShort", R"({"arena": {"rimColor": [1]}})",
                "play.json: arena: 'rimColor' needs 4 numbers"},
        BadData{"TintOfText", R"({"arena": {"floorTint": ["a", 1, 1]}})",
                "play.json: arena: 'floorTint' needs 3 numbers"},
        BadData{"IntMaxDecorations", R"({"decorations": 2147483647})",
                "play.json: 'decorations' is 2147483647; it must be from 0 to 1000"},
        BadData{"NegativeDecorations", R"({"decorations": -1})",
                "'decorations' is -1; it must be from 0 to 1000"},
        BadData{"IntMaxSideBones", R"({"player": {"sideBones": 2147483647}})",
                "play.json: player: 'sideBones' is 2147483647; it must be from 3 to 15"},
        BadData{"MoreSideBonesThanTheShapeHolds", R"({"enemies": {"sideBones": 16}})",
                "play.json: enemies: 'sideBones' is 16; it must be from 3 to 15"},
        BadData{"SideBonesOfText", R"({"enemies": {"sideBones": "many"}})", "'sideBones' must be a number"},
        BadData{"EnemiesWithoutAMind", R"({"enemies": {}})", "play.json: enemies: 'ai' is missing"},
        BadData{"DecidingNever", R"({"enemies": {"ai": {"decidePeriod": 0}}})",
                "play.json: enemies.ai: 'decidePeriod' is 0; it must be above 0"},
        BadData{"SeeingNothing", R"({"enemies": {"ai": {"detectorRadius": -2}}})",
                "play.json: enemies.ai: 'detectorRadius' is -2; it must be above 0"},
        BadData{"NotJson", "{\"arenaRadius\": ", "play.json: [json.exception.parse_error"},
        BadData{"DeepNesting", "{\"player\":" + std::string(300000, '{'),
                "play.json: nested deeper than 256 levels"}),
    [](const auto& p) { return std::string(p.param.name); });

class PlayDataRanges : public testsupport::HeadlessTest {};

// The ranges include both ends: 3 and 64 sides, 3 and 15 side bones, and 1000 decorations must all
// come through unchanged.
TEST_F(PlayDataRanges, CountsAtTheEndsOfTheirRangesAreRead) {
    std::vector<std::string> errors;
    const auto items = content::ReadItems(
        "{\"items\": [{" + kItem + ", \"sides\": 3}, {" + kItem + ", \"sides\": 64}]}", errors);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sides, 3);
    EXPECT_EQ(items[1].sides, 64);
    const auto play = content::ReadPlay(
        R"({"decorations": 1000, "player": {"sideBones": 15}, "enemies": {"sideBones": 3}})", errors);
    EXPECT_EQ(play.decorations, 1000);
    EXPECT_EQ(play.player.sideBones, 15);
    EXPECT_EQ(play.enemy.sideBones, 3);
    // The play document leaves out most fields, so other errors are allowed; only one that names a
    // count is a failure. The three searches don't overlap, as "sideBones" does not contain
    // "sides".
    for (const std::string& error : errors) {
        EXPECT_EQ(error.find("sides"), std::string::npos) << error;
        EXPECT_EQ(error.find("decorations"), std::string::npos) << error;
        EXPECT_EQ(error.find("sideBones"), std::string::npos) << error;
    }
}

TEST_F(PlayDataRanges, AnOutOfRangeCountKeepsItsDefault) {
    std::vector<std::string> errors;
    const auto play = content::ReadPlay(R"({"decorations": 5000, "player": {"sideBones": 99}})", errors);
    EXPECT_EQ(play.decorations, 0);
    // Compared with a fresh BodySpec instead of a number, so the test still holds when the default
    // changes.
    EXPECT_EQ(play.player.sideBones, content::BodySpec{}.sideBones);
}

TEST_F(PlayDataRanges, TheShippedFilesReadFromTextAsFromTheAssetsFolder) {
    std::vector<std::string> errors;
    const auto items = content::ReadItems(AssetText("items.json"), errors);
    const auto play = content::ReadPlay(AssetText("play.json"), errors);
    // Has to come before the loaders run, since they are handed the same vector.
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    const auto loadedItems = content::LoadItems(errors);
    const auto loadedPlay = content::LoadPlay(errors);
    // The loop below indexes both lists by the same position, so a difference in size must end the
    // test here.
    ASSERT_EQ(items.size(), loadedItems.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, loadedItems[i].name);
        EXPECT_EQ(items[i].sides, loadedItems[i].sides);
        EXPECT_EQ(items[i].changers.size(), loadedItems[i].changers.size());
    }
    EXPECT_EQ(play.decorations, loadedPlay.decorations);
    EXPECT_EQ(play.player.sideBones, loadedPlay.player.sideBones);
}

TEST_F(PlayDataRanges, ASpriteNameHoldingANulIsAMissingSprite) {
    std::vector<std::string> errors;
    auto items = content::ReadItems(
        "{\"items\": [{\"name\": \"Jaws\", \"sprite\": \"..\\u0000\", \"size\": [1, 1], \"offset\": 0, "
        "\"dna\": 1}]}",
        errors);
    ASSERT_EQ(items.size(), 1u);
    // The length of 3 is given because a string built from the literal alone would stop at the NUL
    // and hold only the two dots.
    EXPECT_EQ(items[0].sprite, std::string("..\0", 3));
    std::vector<std::string> problems = content::CheckReferences(items);
    EXPECT_NE(Joined(problems).find("item Jaws: no sprite"), std::string::npos) << Joined(problems);
}

}  // namespace
