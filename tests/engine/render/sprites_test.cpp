/*
 * Checks sprite lookup by name: shapes made in code are probed for opacity at chosen points, while
 * images are read from an assets root on disk and refused when their path leads out of it. A
 * common fixture reads alpha and puts the assets directory back after a test; one child adds shape
 * parameters, another lays out a temporary root with a folder beside it. The assets directory is
 * shared state, so a test with its own root sets it before asking for an image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/platform/paths.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/headless.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Sprites : public testsupport::HeadlessTest {
protected:
    // Runs before the fixture's members are destroyed, so the setting no longer points into a
    // temporary folder when that folder's owner goes.
    void TearDown() override { engine::Paths::SetAssetsDirectory(testsupport::kAssetsDirectory); }

    // Alpha of a procedural sprite at a point given as fractions of its size, y up.
    static float AlphaAt(const engine::Sprite& sprite, float fx, float fy) {
        // Texture rows count from the top while fy counts from the bottom, hence 1 - fy: in a
        // texture 64 high, fy = 0.9 gives 6.4, so row 6. The min keeps fx = 1 on the last column
        // and fy = 0 on the last row.
        const auto& t = *sprite.texture;
        int x = std::min(t.width() - 1, static_cast<int>(fx * static_cast<float>(t.width())));
        int y = std::min(t.height() - 1, static_cast<int>((1.0f - fy) * static_cast<float>(t.height())));
        return t.GetPixel(x, y).a;
    }
};

struct ShapeCase {
    const char* name;
    float x, y;
    bool solid;
};

// The parameter interface is mixed in because Sprites is already a fixture; TestWithParam would
// bring in a second ::testing::Test base.
class ProceduralShapes : public Sprites, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ProceduralShapes, AreWhiteShapesOneUnitAcross) {
    const ShapeCase& c = GetParam();
    auto sprite = engine::Sprites::Get(c.name);
    ASSERT_NE(sprite, nullptr) << c.name << " is not a procedural sprite";
    EXPECT_FLOAT_EQ(sprite->size().x, 1.0f);
    EXPECT_FLOAT_EQ(sprite->size().y, 1.0f);
    float alpha = AlphaAt(*sprite, c.x, c.y);
    // An alpha between 0.05 and 0.95 fails either way, so probe points have to stay off soft
    // edges.
    if (c.solid) {
        EXPECT_GT(alpha, 0.95f) << c.name << " should be opaque at (" << c.x << ", " << c.y << ")";
    } else {
        EXPECT_LT(alpha, 0.05f) << c.name << " should be clear at (" << c.x << ", " << c.y << ")";
    }
    EXPECT_EQ(engine::Sprites::Get(c.name), sprite) << "sprites are made once and shared";
}

// Shapes other than the square pair an opaque point with a clear one. The ring's clear point is
// its centre, its opaque one lies near the bottom edge; the gradient is opaque at the bottom and
// clear at the top.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralShapes,
    ::testing::Values(ShapeCase{"circle", 0.5f, 0.5f, true}, ShapeCase{"circle", 0.02f, 0.02f, false},
                      ShapeCase{"blob", 0.5f, 0.5f, true}, ShapeCase{"blob", 0.5f, 0.02f, false},
                      ShapeCase{"cell", 0.5f, 0.04f, true}, ShapeCase{"cell", 0.03f, 0.03f, false},
                      ShapeCase{"ring", 0.5f, 0.5f, false}, ShapeCase{"ring", 0.5f, 0.05f, true},
                      ShapeCase{"roundedbox", 0.1f, 0.5f, true}, ShapeCase{"roundedbox", 0.01f, 0.01f, false},
                      ShapeCase{"polygon", 0.5f, 0.5f, true}, ShapeCase{"polygon", 0.02f, 0.5f, false},
                      ShapeCase{"arrow", 0.5f, 0.9f, true}, ShapeCase{"arrow", 0.1f, 0.9f, false},
                      ShapeCase{"gradient", 0.5f, 0.01f, true}, ShapeCase{"gradient", 0.5f, 0.99f, false},
                      ShapeCase{"square", 0.01f, 0.99f, true}));

TEST_F(Sprites, PolygonsComeWithAnySideCount) {
    auto triangle = engine::Sprites::Polygon(3);
    ASSERT_NE(triangle, nullptr);
    EXPECT_GT(AlphaAt(*triangle, 0.5f, 0.9f), 0.95f) << "the corner points up";
    EXPECT_LT(AlphaAt(*triangle, 0.1f, 0.9f), 0.05f);
    EXPECT_NE(engine::Sprites::Polygon(5), triangle);
}

TEST_F(Sprites, ImagesLoadFromTheAssetsRoot) {
    fs::path root = fs::path(MICROBES_TEST_BINARY_DIR) / "sprite_assets";
    fs::create_directories(root / "sprites");
    // A list with nothing to draw leaves just the clear colour, which yields a plain red 4 by 2
    // PNG without a stored test image.
    engine::DrawList list;
    list.screenSize = {4, 2};
    list.clearColor = engine::Color::red();
    std::string error;
    ASSERT_TRUE(engine::RenderListToPng(list, (root / "sprites" / "red.png").string(), &error)) << error;

    engine::Paths::SetAssetsDirectory(root.string());
    auto sprite = engine::Sprites::Get("sprites/red");
    ASSERT_NE(sprite, nullptr) << "the .png extension is the default";
    EXPECT_EQ(sprite->texture->width(), 4);
    EXPECT_FLOAT_EQ(sprite->size().x, 0.04f) << "100 pixels make a unit";
    EXPECT_EQ(sprite->texture->GetPixel(1, 1), engine::Color::red());
    fs::remove_all(root);
}

TEST_F(Sprites, MissingOrEscapingPathsGiveNoSpriteAndWarnOnce) {
    EXPECT_EQ(engine::Sprites::Get("no/such/picture"), nullptr);
    EXPECT_EQ(engine::Sprites::Get("no/such/picture"), nullptr);
    EXPECT_EQ(log().Count("no/such/picture"), 1u) << log().Joined();
    for (const char* escaping : {"../outside.png", "/etc/hostname", "sprites/../../secret"}) {
        EXPECT_EQ(engine::Sprites::Get(escaping), nullptr) << escaping;
        EXPECT_TRUE(log().Contains(escaping)) << escaping;
    }
    EXPECT_TRUE(log().Contains("only paths inside the assets folder"));
}

// An assets root holding sprites/red.png, beside a folder outside it.
class SpritePaths : public Sprites {
protected:
    void SetUp() override {
        fs::create_directories(root / "sprites");
        fs::create_directories(outside);
        // Both files hold the same valid image, so a null sprite for secret.png comes from where
        // it lies, not from unreadable bytes. The stream closes as each pass ends, before a lookup
        // reads the file.
        for (const fs::path& file : {root / "sprites" / "red.png", outside / "secret.png"}) {
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        engine::Paths::SetAssetsDirectory(root.string());
    }
    // Declared before root and outside, whose initialisers call dir.path().
    testsupport::TempDir dir{"microbes-sprites"};
    fs::path root = dir.path() / "assets";
    fs::path outside = dir.path() / "outside";
    std::vector<uint8_t> png = testsupport::PngBytes::Filled(2, 2, 255, 0, 0, 255);
};

TEST_F(SpritePaths, ANameHoldingANulIsRefused) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL and what follows it; as a plain C string the second name would
    // end early and become the existing sprites/red.png.
    for (std::string_view name : {"..\0"sv, "sprites/red.png\0../x"sv, "sprites/red\0"sv}) {
        EXPECT_EQ(engine::Sprites::Get(name), nullptr) << "a NUL would cut the name where the file is opened";
    }
    EXPECT_EQ(log().Count("only paths inside the assets folder"), 3u) << log().Joined();
}

TEST_F(SpritePaths, WhereTheResolvedPathLiesDecides) {
    // These links give names without any ".." that still lead outside, so comparing the text of a
    // path with the root would not catch them.
    fs::create_symlink(outside, root / "link");
    fs::create_symlink(outside / "secret.png", root / "sprites" / "alias.png");
    EXPECT_EQ(engine::Sprites::Get("link/secret"), nullptr) << "a link out of the root is outside";
    EXPECT_EQ(engine::Sprites::Get("sprites/alias"), nullptr);
    EXPECT_EQ(engine::Sprites::Get("sprites/../../outside/secret"), nullptr);
    EXPECT_EQ(engine::Sprites::Get("missing/../link/secret"), nullptr)
        << "a link reached past a missing folder is followed too";
    EXPECT_NE(engine::Sprites::Get("sprites/../sprites/red"), nullptr)
        << "a detour that stays inside is read";
    EXPECT_NE(engine::Sprites::Get("./sprites/red.png"), nullptr);
}

TEST_F(SpritePaths, ARootGivenWithATrailingSlashOrRelativelyConfinesAlike) {
    engine::Paths::SetAssetsDirectory(root.string() + "/");
    EXPECT_NE(engine::Sprites::Get("sprites/red"), nullptr);
    EXPECT_EQ(engine::Sprites::Get("../outside/secret"), nullptr);
    // The relative root "assets" names the right folder only while the temporary directory is
    // current; the old working directory is put back for later tests in the process.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    engine::Paths::SetAssetsDirectory("assets");
    EXPECT_NE(engine::Sprites::Get("sprites/red"), nullptr);
    EXPECT_EQ(engine::Sprites::Get("../outside/secret"), nullptr);
    fs::current_path(cwd);
}

}  // namespace
