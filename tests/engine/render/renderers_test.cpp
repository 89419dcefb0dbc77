/*
 * Checks what renderer components put into the frame's draw list: sprites, meshes, skinned meshes,
 * lines, world text, particles and debug shapes, along with sorting and cameras. A test builds
 * objects, calls Frame() to step the runtime, and reads the list. Records carry an object's kind,
 * colour and screen rectangle; commands point to ranges of vertices and name their record by
 * index. Expected pixels follow from one fixed screen and camera. Particle tests mostly advance
 * time with Simulate() instead, and the ring mesh tests need no runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/display.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/support/headless.h"

namespace {

using engine::Color;
using engine::DrawKind;
using engine::Rect;
using engine::Vector2;

// A 1000 × 500 screen with a camera 10 units tall at the origin: 50 pixels a unit, the
// world origin at pixel (500, 250).
class Renderers : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1000, 500});
        // The names are given in drawing order, Background first.
        engine::SortingLayer::Define({"Background", "Default", "Foreground"});
        auto& cameraObject = Make("Main Camera");
        cameraObject.tag = "MainCamera";
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5.0f);
        cameraObject.transform().SetPosition({0, 0, -10});
    }
    // Sorting layers are set through a static call and not through the runtime, so they are reset
    // here to keep these names out of later tests.
    void TearDown() override { engine::SortingLayer::Define({}); }

    const engine::DrawList& Frame() {
        Step();
        return runtime().GetSystem<engine::RenderSystem>().lastFrame();
    }

    // Returns the component, from which tests reach gameObject(), transform() and material().
    // "circle" is one unit wide at scale 1, which the pixel numbers rely on.
    engine::SpriteRenderer& Sprite(const std::string& name, Vector2 at, const char* sprite = "circle") {
        auto& object = Make(name);
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Names of the objects drawn with that kind, in draw order.
    static std::vector<std::string> Order(const engine::DrawList& list, DrawKind kind) {
        std::vector<std::string> names;
        for (const auto* r : list.Find(kind)) names.push_back(r->object ? r->object->name : "?");
        return names;
    }

    engine::Camera* camera_ = nullptr;
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.5f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.5f) << what;
}

TEST_F(Renderers, SpriteRecordCarriesColourSpriteAndScreenRect) {
    auto& sprite = Sprite("Ball", {2, 1});
    sprite.transform().SetLocalScale({2, 2, 1});
    sprite.SetColor({1, 0, 0, 0.5f});
    const auto& frame = Frame();
    const auto* record = frame.FindFor(sprite.gameObject(), DrawKind::Sprite);
    ASSERT_NE(record, nullptr) << "the sprite was not drawn";
    EXPECT_EQ(record->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(record->sprite, "circle");
    // At scale 2 the sprite spans x 1 to 3 and y 0 to 2 in the world, so its corner is at 500 + 1
    // * 50 = 550 and 250 + 0 * 50 = 250.
    ExpectRect(record->screenRect, {550, 250, 100, 100}, "a 2-unit circle at (2, 1)");
}

TEST_F(Renderers, MaterialColourTintsTheRenderer) {
    auto& sprite = Sprite("Ball", {0, 0});
    sprite.SetColor({1, 0.5f, 1, 1});
    sprite.material().SetColor({0.5f, 1, 1, 0.5f});
    const auto* record = Frame().FindFor(sprite.gameObject(), DrawKind::Sprite);
    ASSERT_NE(record, nullptr);
    // The two colours are multiplied channel by channel, alpha included: 1 * 0.5, 0.5 * 1, 1 * 1
    // and 1 * 0.5.
    EXPECT_EQ(record->color, Color(0.5f, 0.5f, 1, 0.5f));
}

// Each key decides only where the ones before it tie. The camera looks from z = -10, so Far at z =
// 1 is drawn before Near at z = -1, with the two at z = 0 between them in the order they were
// made. Front and Back are made first yet land at opposite ends, because the layer outranks the
// rest.
TEST_F(Renderers, DrawOrderIsLayerThenOrderThenDepthThenCreation) {
    auto& front = Sprite("Front", {0, 0});
    front.SetSortingLayerName("Foreground");
    auto& back = Sprite("Back", {0, 0});
    back.SetSortingLayerName("Background");
    auto& high = Sprite("HighOrder", {0, 0});
    high.SetSortingOrder(5);
    auto& near = Sprite("Near", {0, 0});
    near.transform().SetPosition({0, 0, -1});
    auto& far = Sprite("Far", {0, 0});
    far.transform().SetPosition({0, 0, 1});
    auto& first = Sprite("FirstMade", {0, 0});
    auto& second = Sprite("SecondMade", {0, 0});
    auto& unknown = Sprite("UnknownLayer", {0, 0});
    // An undefined layer name is treated as Default: order 6 puts the sprite after HighOrder with
    // 5, yet still before the Foreground layer.
    unknown.SetSortingLayerName("NoSuchLayer");
    unknown.SetSortingOrder(6);
    (void)front, (void)back, (void)high, (void)near, (void)far, (void)first, (void)second;
    EXPECT_EQ(Order(Frame(), DrawKind::Sprite),
              (std::vector<std::string>{"Back", "Far", "FirstMade", "SecondMade", "Near", "HighOrder",
                                        "UnknownLayer", "Front"}));
}

TEST_F(Renderers, InvisibleRenderersAreNotDrawn) {
    auto& disabled = Sprite("Disabled", {0, 0});
    disabled.SetEnabled(false);
    auto& inactive = Sprite("Inactive", {0, 0});
    inactive.gameObject().SetActive(false);
    // The view reaches 10 units to each side of the origin, so a sprite at x = 100 is left out and
    // gets no record.
    Sprite("OffScreen", {100, 0});
    Sprite("Visible", {0, 0});
    auto& noSprite = Make("NoSprite").AddComponent<engine::SpriteRenderer>();
    (void)noSprite;
    EXPECT_EQ(Order(Frame(), DrawKind::Sprite), std::vector<std::string>{"Visible"});
    disabled.SetEnabled(true);
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(Frame().Find(DrawKind::Sprite).size(), 3u) << "enabled again, both are drawn again";
}

TEST_F(Renderers, ADestroyedRendererLeavesTheFrame) {
    auto& sprite = Sprite("Doomed", {0, 0});
    engine::Destroy(sprite.gameObject());
    Step();
    EXPECT_TRUE(Frame().Find(DrawKind::Sprite).empty());
    // The count shows that the system itself has let go of the renderer and doesn't just skip it
    // when drawing.
    EXPECT_EQ(runtime().GetSystem<engine::RenderSystem>().rendererCount(), 0u);
}

// The ball gets one record per camera, and the camera field tells them apart. The main camera
// keeps its default depth, which must be below 1 for it to come first.
TEST_F(Renderers, EveryCameraDrawsInDepthOrderOverItsBackground) {
    auto& second = Make("Overlay Camera").AddComponent<engine::Camera>();
    second.SetDepth(1);
    second.SetClearFlags(engine::CameraClearFlags::Nothing);
    camera_->SetBackgroundColor({0.2f, 0.3f, 0.4f, 0.0f});
    Sprite("Ball", {0, 0});
    const auto& frame = Frame();
    auto clears = frame.Find(DrawKind::Clear);
    ASSERT_EQ(clears.size(), 1u) << "only the camera that clears draws a background";
    EXPECT_EQ(clears[0]->color, Color(0.2f, 0.3f, 0.4f, 1.0f)) << "a background is always opaque";
    auto sprites = frame.Find(DrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->camera, camera_->GetInstanceID());
    EXPECT_EQ(sprites[1]->camera, second.GetInstanceID());
}

TEST_F(Renderers, FlippingMirrorsAboutThePivot) {
    auto& sprite = Sprite("Arrow", {0, 0}, "arrow");
    sprite.SetFlipY(true);
    const auto& frame = Frame();
    ASSERT_EQ(frame.commands.size(), 2u) << "a background and the sprite";
    // Commands follow drawing order, so index 0 is the clear. The first vertex of the quad is the
    // picture's bottom-left corner; flipping keeps its uv and moves its position.
    const auto& command = frame.commands[1];
    // Flipped vertically, the bottom of the picture (uv v = 1) is now at the top.
    const auto& bottomLeft = frame.vertices[command.firstVertex];
    EXPECT_FLOAT_EQ(bottomLeft.uv.y, 1.0f);
    EXPECT_GT(bottomLeft.position.y, 250.0f) << "the picture's bottom edge should be above the pivot";
}

TEST_F(Renderers, TiledSpritesRepeatTheSpriteOverTheirSize) {
    auto& tiles = Sprite("Tiles", {0, 0}, "roundedbox");
    tiles.SetDrawMode(engine::SpriteDrawMode::Tiled);
    tiles.SetSize({3.5f, 2.0f});
    const auto& frame = Frame();
    const auto* record = frame.FindFor(tiles.gameObject(), DrawKind::Sprite);
    ASSERT_NE(record, nullptr);
    ExpectRect(record->screenRect, {412.5f, 200, 175, 100}, "the tiled area");
    size_t indices = 0;
    for (const auto& c : frame.commands) {
        // A command stores its record as an index, so the record pointer is turned into one by
        // subtracting the start of the array. Summing over the matching commands gives the right
        // total even if the tiles are split over several.
        if (c.record == static_cast<int>(record - frame.records.data())) indices += c.indexCount;
    }
    // A tile is one unit, so 3.5 units need three whole columns and a half one; 4 * 2 quads at 6
    // indices each give 48.
    EXPECT_EQ(indices, 8u * 6u) << "4 columns (the last cut) by 2 rows of quads";
}

TEST_F(Renderers, CutOutMaterialFloatsTrimTheSprite) {
    auto& sprite = Sprite("Needle", {0, 0}, "square");
    sprite.transform().SetLocalScale({4, 2, 1});
    // _Right is the share cut away from the right side. The sprite spans pixels 400 to 600;
    // cutting 0.75 of those 200 leaves 400 to 450.
    sprite.material().SetFloat("_Right", 0.75f);
    const auto& frame = Frame();
    const auto& quad = frame.commands.back();
    float maxX = 0.0f;
    for (uint32_t i = 0; i < quad.vertexCount; ++i)
        maxX = std::max(maxX, frame.vertices[quad.firstVertex + i].position.x);
    EXPECT_NEAR(maxX, 500.0f - 100.0f + 50.0f, 0.01f) << "a quarter of the 4-unit width is left";
}

TEST_F(Renderers, MeshVerticesTakeTheirColoursTimesTheTint) {
    auto& object = Make("Mesh");
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    engine::Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.colors = {Color::red(), Color::green(), Color::blue()};
    m.triangles = {0, 1, 2};
    mesh.SetMesh(m);
    mesh.SetColor({0.5f, 0.5f, 0.5f, 1});
    const auto& frame = Frame();
    const auto* record = frame.FindFor(object, DrawKind::Mesh);
    ASSERT_NE(record, nullptr);
    ExpectRect(record->screenRect, {500, 250, 50, 50}, "the triangle's bounds");
    const auto& command = frame.commands.back();
    EXPECT_EQ(frame.vertices[command.firstVertex].color, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(frame.vertices[command.firstVertex + 2].color, Color(0, 0, 0.5f, 1));
}

// A ring needs two triangles per segment, 16 for 8 segments. With an inner radius of 0 the inner
// edge shrinks to the centre and one triangle per segment is enough, which gives 8.
struct RingCase {
    const char* name;
    float inner;
    size_t triangles;  // for 8 segments
};

// This derives straight from gtest and not from Renderers, because RingMesh() only computes
// geometry and needs neither runtime nor display.
class RingMeshes : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingMeshes, LieBetweenTheirRadiiAndCoverTheBand) {
    const RingCase& c = GetParam();
    const engine::Mesh ring = engine::RingMesh(c.inner, 2.0f, 8);
    std::string why;
    ASSERT_TRUE(ring.Validate(&why)) << why;
    EXPECT_EQ(ring.triangles.size(), 3 * c.triangles);
    for (const engine::Vector3& v : ring.vertices) {
        const float r = Vector2(v).magnitude();
        EXPECT_TRUE(std::fabs(r - c.inner) < 1e-4f || std::fabs(r - 2.0f) < 1e-4f)
            << "a vertex at radius " << r;
    }
    float area = 0.0f;
    for (size_t t = 0; t + 2 < ring.triangles.size(); t += 3) {
        const Vector2 a(ring.vertices[ring.triangles[t]]), b(ring.vertices[ring.triangles[t + 1]]),
            d(ring.vertices[ring.triangles[t + 2]]);
        // Positive means counter-clockwise. Requiring it of each triangle also stops a reversed
        // one from cancelling out another's surplus in the sum.
        const float signedArea = 0.5f * Vector2::Cross(b - a, d - a);
        EXPECT_GT(signedArea, 0.0f) << "triangle " << t / 3 << " is turned the other way or empty";
        area += signedArea;
    }
    // An octagon of circumradius r has area 2 sqrt(2) r^2.
    const float octagon = 2.0f * std::sqrt(2.0f);
    // The outer radius is 2, so the ring covers 2.828 * (4 - 1) = 8.485 and the disc 2.828 * 4 =
    // 11.314. A missing or doubled triangle would change the sum.
    EXPECT_NEAR(area, octagon * (4.0f - c.inner * c.inner), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bands, RingMeshes,
                         ::testing::Values(RingCase{"Ring", 1.0f, 16}, RingCase{"Disc", 0.0f, 8}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Renderers, AMeshWithBadIndicesIsNotDrawn) {
    auto& object = Make("Broken");
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    engine::Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three vertices. The log is checked before any frame is stepped, so
    // SetMesh() itself must report the bad mesh.
    m.triangles = {0, 1, 7};
    mesh.SetMesh(m);
    EXPECT_TRUE(log().Contains("is not drawn")) << log().Joined();
    EXPECT_EQ(Frame().FindFor(object, DrawKind::Mesh), nullptr);
}

// A body whose outline hangs on four bones, placed at 0, 90, 180 and 270 degrees on a unit circle
// and all children of the body. It reuses the camera and screen of Renderers.
class SkinnedBody : public Renderers {
protected:
    void SetUp() override {
        Renderers::SetUp();
        body_ = &Make("Body");
        root_ = &Make("Root", &body_->transform());
        for (int i = 0; i < 4; ++i) {
            auto& bone = Make("Side" + std::to_string(i), &body_->transform());
            float angle = static_cast<float>(i) * 90.0f * engine::Mathf::Deg2Rad;
            bone.transform().SetLocalPosition({std::cos(angle), std::sin(angle), 0});
            ring_.push_back(&bone.transform());
        }
        skin_ = &body_->AddComponent<engine::SkinnedMeshRenderer>();
        // The bones must be in place before this call: where they stand now is the bind pose that
        // the mesh is built from. The 1 asks for one extra rim vertex between neighbouring bones.
        skin_->BuildFan(root_->transform(), ring_, 1);
    }

    // Each call steps a frame, so it shows bone changes made since the last one. The body must be
    // drawn in that frame, as its record is used directly.
    Rect Bounds() { return Frame().FindFor(*body_, DrawKind::SkinnedMesh)->screenRect; }

    engine::GameObject* body_ = nullptr;
    engine::GameObject* root_ = nullptr;
    std::vector<engine::Transform*> ring_;
    engine::SkinnedMeshRenderer* skin_ = nullptr;
};

TEST_F(SkinnedBody, TheFanCoversTheRingOfBones) {
    const auto& mesh = skin_->mesh();
    EXPECT_EQ(mesh.vertices.size(), 1u + 4u * 2u) << "a centre, four bones and one blend between each pair";
    EXPECT_EQ(mesh.triangles.size(), 8u * 3u);
    ExpectRect(Bounds(), {450, 200, 100, 100}, "the body at rest");
}

TEST_F(SkinnedBody, TheRimBetweenBonesIsRoundNotStraight) {
    const auto& mesh = skin_->mesh();
    const engine::Vector3 centre = mesh.vertices[0];
    const float radius = (mesh.vertices[1] - centre).magnitude();
    for (size_t i = 1; i < mesh.vertices.size(); ++i) {
        // On a straight edge the vertex halfway between two bones would lie at cos 45 degrees,
        // 0.707 of the radius, far outside the tolerance.
        EXPECT_NEAR((mesh.vertices[i] - centre).magnitude(), radius, 1e-4f)
            << "rim vertex " << i << " is off the circle through the bones";
    }
}

TEST_F(SkinnedBody, VerticesFollowTheirBones) {
    ring_[0]->SetLocalPosition({2, 0, 0});
    Rect moved = Bounds();
    EXPECT_NEAR(moved.xMax(), 600.0f, 0.5f) << "the right bone pulled the outline out";
    EXPECT_NEAR(moved.x, 450.0f, 0.5f) << "the left side stays";
    body_->transform().SetPosition({1, 0, 0});
    // The bone's local x of 2 plus the body's 1 puts the tip at 500 + 3 * 50 = 650.
    EXPECT_NEAR(Bounds().xMax(), 650.0f, 0.5f) << "moving the body moves its bones and its mesh";
}

TEST_F(SkinnedBody, ADeadBoneLeavesItsVerticesWithTheBody) {
    // The bone is moved out to pixel 600 first, so that a vertex left at the bone's last place can
    // be told from one that went back to 550.
    ring_[0]->SetLocalPosition({2, 0, 0});
    engine::Destroy(ring_[0]->gameObject());
    Step();
    EXPECT_NEAR(Bounds().xMax(), 550.0f, 0.5f) << "the dead bone's vertex returns to its bind place";
}

TEST_F(Renderers, LinesSpanTheirPointsWithTheirWidth) {
    auto& object = Make("Line");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line.SetWidth(0.2f, 0.2f);
    line.SetColors(Color::red(), Color::blue());
    const auto& frame = Frame();
    const auto* record = frame.FindFor(object, DrawKind::Line);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->color, Color::red());
    // Half the width is 0.1 units, or 5 pixels. It pushes the right side out to 605 and the bottom
    // down to 245, but the open ends stay at x = 400 and y = 350.
    ExpectRect(record->screenRect, {400, 245, 205, 105},
               "the line with half its width around it, no end caps");
    const auto& command = frame.commands.back();
    EXPECT_EQ(command.indexCount, 12u) << "two segments of two triangles";
    EXPECT_EQ(frame.vertices[command.firstVertex + command.vertexCount - 1].color, Color::blue());
}

TEST_F(Renderers, ALineOfOnePointDrawsNothingButIsRecorded) {
    auto& object = Make("Dot");
    // Two equal points make a line of zero length, so the record exists without a draw command
    // behind it.
    object.AddComponent<engine::LineRenderer>().SetPositions({{1, 1, 0}, {1, 1, 0}});
    const auto& frame = Frame();
    EXPECT_NE(frame.FindFor(object, DrawKind::Line), nullptr);
    EXPECT_EQ(frame.commands.size(), 1u) << "only the background";
}

TEST_F(Renderers, WorldTextIsPlacedByItsAnchor) {
    auto& object = Make("Hint");
    object.transform().SetPosition({1, 1, 0});
    auto& text = object.AddComponent<engine::TextMesh>();
    text.SetText("+25");
    text.SetColor(Color::yellow());
    text.SetAnchor(engine::TextAnchor::LowerLeft);
    const auto& frame = Frame();
    const auto* record = frame.FindText("+25");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, DrawKind::TextMesh);
    EXPECT_EQ(record->color, Color::yellow());
    EXPECT_NEAR(record->screenRect.x, 550.0f, 0.5f) << "the lower-left corner sits on the object";
    EXPECT_NEAR(record->screenRect.y, 300.0f, 0.5f);
    EXPECT_GT(record->screenRect.width, 0.0f);
    const auto& command = frame.commands.back();
    EXPECT_EQ(command.type, engine::DrawCommand::Type::TextLine);
    EXPECT_EQ(command.text, "+25");
    EXPECT_NEAR(command.pixelSize, 50, 1) << "fontSize 10 at characterSize 1 is one unit: 50 pixels";
}

TEST_F(Renderers, ParticlesAreBornAtTheRateAndDieAtTheirLifetime) {
    auto& object = Make("Sparks");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetRateOverTime(10.0f);
    particles.startLifetime = 1.0f;
    particles.startSpeed = 0.0f;
    // Simulate() moves the system on without stepping the runtime: 0.5 s at 10 a second gives five
    // particles.
    particles.Simulate(0.5f);
    EXPECT_EQ(particles.particleCount(), 5);
    particles.Simulate(0.55f);
    EXPECT_EQ(particles.particleCount(), 10) << "the first five died after one second, ten more were born";
    particles.Stop();
    // One more second is a full lifetime, so the particles alive at Stop() must be gone by its
    // end.
    particles.Simulate(1.0f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(Renderers, ParticlesEmitOverDistanceAndStopAfterANonLoopingDuration) {
    auto& particles = Make("Trail").AddComponent<engine::ParticleSystem>();
    particles.SetRateOverTime(0.0f);
    particles.SetRateOverDistance(2.0f);
    particles.startLifetime = 10.0f;
    // This short run comes before the move so that the system has a starting place to measure the
    // distance from. The long lifetime keeps particles from dying, so the count equals the births.
    particles.Simulate(0.1f);
    particles.transform().SetPosition({3, 0, 0});
    particles.Simulate(0.1f);
    EXPECT_EQ(particles.particleCount(), 6) << "two per unit over three units";

    auto& burst = Make("Burst").AddComponent<engine::ParticleSystem>();
    burst.looping = false;
    burst.duration = 1.0f;
    burst.startLifetime = 10.0f;
    burst.SetRateOverTime(4.0f);
    // The run lasts three times the duration: 1 s at 4 a second gives four, where emitting all the
    // way would give twelve.
    burst.Simulate(3.0f);
    EXPECT_EQ(burst.particleCount(), 4) << "only the duration emits";
    EXPECT_FALSE(burst.isEmitting());
}

TEST_F(Renderers, ParticleColourFollowsTheGradientOverLife) {
    auto& particles = Make("Fade").AddComponent<engine::ParticleSystem>();
    particles.SetRateOverTime(0.0f);
    particles.startLifetime = 2.0f;
    particles.startSpeed = 0.0f;
    particles.SetStartColor({1, 1, 1, 1});
    particles.colorOverLifetimeEnabled = true;
    particles.colorOverLifetime.keys = {{0.0f, Color::white()}, {1.0f, Color(1, 0, 0, 0)}};
    particles.Emit(1);
    particles.Simulate(1.0f - testsupport::kFrame);  // the frame's own update makes it one second
    const auto& frame = Frame();
    const auto& quad = frame.commands.back();
    // Halfway between white and (1, 0, 0, 0) is (1, 0.5, 0.5, 0.5), and the white start colour
    // leaves it as it is. With the rate at 0 the emitted particle is the only one, so the last
    // command is its quad.
    EXPECT_EQ(frame.vertices[quad.firstVertex].color, Color(1, 0.5f, 0.5f, 0.5f))
        << "halfway through its life";
}

TEST_F(Renderers, ParticleDrawsComeFromTheGlobalRandomSource) {
    auto run = [this](uint64_t seed) {
        engine::Random::InitState(seed);
        auto& particles = Make("Spray").AddComponent<engine::ParticleSystem>();
        particles.startSpeed = engine::ParticleRange(1.0f, 3.0f);
        particles.Emit(3);
        std::vector<float> speeds;
        // Read straight after Emit(), before any simulation, the velocity's length is the start
        // speed picked from the range.
        for (const auto& p : particles.particles()) speeds.push_back(p.velocity.magnitude());
        engine::Destroy(particles.gameObject());
        return speeds;
    };
    auto a = run(7);
    auto b = run(7);
    EXPECT_EQ(a, b) << "the same seed must give the same particles";
    for (float s : a) {
        EXPECT_GE(s, 1.0f - 1e-4f);
        EXPECT_LE(s, 3.0f + 1e-4f);
    }
}

TEST_F(Renderers, DebugShapesAreDrawnOnlyWhileDebugDrawingIsOn) {
    auto& system = runtime().GetSystem<engine::RenderSystem>();
    int calls = 0;
    // The source captures calls by reference, so it must not be asked after the test returns;
    // RemoveDebugSource() below sees to that.
    int source = system.AddDebugSource([&calls](engine::DebugShapes& shapes) {
        ++calls;
        shapes.circles.push_back({{0, 0}, 1.0f, Color::green()});
    });
    // This line is queued while debug drawing is off and must be dropped: the frame after enabling
    // expects exactly one line, not two.
    engine::DebugDraw::Line({0, 0}, {2, 0}, Color::red());
    EXPECT_TRUE(Frame().Find(DrawKind::DebugCircle).empty());
    EXPECT_EQ(calls, 0) << "sources are not asked while debug drawing is off";

    engine::DebugDraw::SetEnabled(true);
    engine::DebugDraw::Line({0, 0}, {2, 0}, Color::red());
    const auto& frame = Frame();
    auto circles = frame.Find(DrawKind::DebugCircle);
    ASSERT_EQ(circles.size(), 1u);
    ExpectRect(circles[0]->screenRect, {450, 200, 100, 100}, "a unit circle at the origin");
    auto lines = frame.Find(DrawKind::DebugLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->color, Color::red());
    // Another Frame() may replace the list that circles and lines point into, so both are read
    // before this.
    EXPECT_TRUE(Frame().Find(DrawKind::DebugLine).empty()) << "a queued line is drawn once";
    system.RemoveDebugSource(source);
    EXPECT_TRUE(Frame().Find(DrawKind::DebugCircle).empty());
}

}  // namespace
