#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

// A software renderer drawing into a picture of its own.
struct Picture {
    Picture() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Picture() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> pixels;
        const auto* rows = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < kHeight; ++y)
            pixels.insert(pixels.end(), rows + y * surface->pitch, rows + y * surface->pitch + kWidth * 4);
        return pixels;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A picture with every byte different from its neighbours', translucent in places, so that
// any other stretch or blend shows.
std::shared_ptr<engine::Texture> Pattern(int width, int height, float shift) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(width);
            const float fy = static_cast<float>(y) / static_cast<float>(height);
            texture->SetPixel(x, y, {fx, fy, shift + 0.5f * fx * fy, 0.3f + 0.7f * ((x + y) % 3) / 2.0f});
        }
    }
    return texture;
}

// A picture opaque and white inside a transparent border: stretched far enough, all of it
// that shows is one colour.
std::shared_ptr<engine::Texture> Framed(int width, int height) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) texture->SetPixel(x, y, Color::white());
    }
    return texture;
}

// A texture drawn whole over a rectangle (pixels from the bottom-left) with a tint.
struct Blit {
    std::shared_ptr<engine::Texture> texture;
    SDL_FRect box;
    Color tint;
};

Uint8 Byte(float v) {
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// What SDL draws for the same blits by itself: each texture at its size, stretched onto its
// rectangle with its tint.
std::vector<uint8_t> DrawnBySdl(const std::vector<Blit>& blits) {
    Picture picture;
    SDL_SetRenderDrawColor(picture.renderer, Byte(kClear.r), Byte(kClear.g), Byte(kClear.b), 255);
    SDL_RenderClear(picture.renderer);
    std::vector<SDL_Texture*> textures;
    for (const Blit& blit : blits) {
        const engine::Texture& texture = *blit.texture;
        SDL_Texture* sdl = SDL_CreateTexture(picture.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        std::vector<uint32_t> argb;
        const uint8_t* p = texture.data();
        for (int i = 0; i < texture.width() * texture.height(); ++i, p += 4)
            argb.push_back((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        SDL_UpdateTexture(sdl, nullptr, argb.data(), texture.width() * 4);
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(sdl, Byte(blit.tint.r), Byte(blit.tint.g), Byte(blit.tint.b));
        SDL_SetTextureAlphaMod(sdl, Byte(blit.tint.a));
        const SDL_Rect source{0, 0, texture.width(), texture.height()};
        const SDL_FRect target{blit.box.x, static_cast<float>(kHeight) - blit.box.y - blit.box.h, blit.box.w,
                               blit.box.h};
        SDL_RenderCopyF(picture.renderer, sdl, &source, &target);
        textures.push_back(sdl);
    }
    SDL_RenderPresent(picture.renderer);
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    return picture.Pixels();
}

// Upright quads, each showing its whole texture over its rectangle.
engine::DrawList QuadList(const std::vector<Blit>& blits) {
    engine::DrawList list;
    list.screenSize = {kWidth, kHeight};
    list.clearColor = kClear;
    for (const Blit& blit : blits) {
        const SDL_FRect& box = blit.box;
        const int record = list.AddRecord({});
        const Vector2 corners[4] = {
            {box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}};
        const Vector2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
        list.AddQuad(blit.texture, corners, uvs, blit.tint, record);
    }
    return list;
}

void Repaint(engine::Texture& texture, float shift) {
    const auto repainted = Pattern(texture.width(), texture.height(), shift);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, repainted->GetPixel(x, y));
    }
}

struct Frame {
    const char* what;
    SDL_FRect box;  // pixels from the bottom-left
    Color tint;
    bool repaintPixels;  // the texture's pixels change before this frame
};

// Draws each frame with the painter and SDL alike and counts the bytes that differ.
class SdlPainterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(picture_.renderer, nullptr) << SDL_GetError(); }

    size_t DifferingBytes(const std::vector<Blit>& blits) {
        painter_.Paint(QuadList(blits), kHeight);
        SDL_RenderPresent(picture_.renderer);
        const std::vector<uint8_t> expected = DrawnBySdl(blits);
        const std::vector<uint8_t> drawn = picture_.Pixels();
        if (drawn.size() != expected.size()) return std::max(drawn.size(), expected.size());
        size_t differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
        return differing;
    }

    Picture picture_;
    engine::SdlPainter painter_{picture_.renderer, picture_.surface};
};

const Color kTint{0.9f, 0.7f, 1.0f, 0.6f};

// A stretched blit that crosses the picture's edge is drawn from a kept stretch: frame after
// frame, it must give the very bytes SDL gives for the blit, also after the texture's pixels,
// the stretch's size or its place change, and when it stops crossing the edge.
TEST_F(SdlPainterTest, AStretchedBlitAcrossThePicturesEdgeDrawsWhatSdlDraws) {
    auto texture = Pattern(48, 20, 0.0f);
    const Frame frames[] = {
        {"first", {-130.4f, -60.2f, 610.0f, 333.0f}, kTint, false},
        {"again", {-130.4f, -60.2f, 610.0f, 333.0f}, kTint, false},
        {"moved", {-117.9f, -40.7f, 610.0f, 333.0f}, kTint, false},
        {"repainted", {-117.9f, -40.7f, 610.0f, 333.0f}, kTint, true},
        {"resized", {-117.9f, -40.7f, 655.0f, 301.0f}, kTint, false},
        {"inside", {20.0f, 30.0f, 200.0f, 150.0f}, kTint, false},
        {"back across", {-117.9f, -40.7f, 655.0f, 301.0f}, kTint, false},
    };
    float shift = 0.0f;
    for (const Frame& frame : frames) {
        if (frame.repaintPixels) Repaint(*texture, shift += 0.25f);
        EXPECT_EQ(DifferingBytes({{texture, frame.box, frame.tint}}), 0u)
            << "bytes unlike SDL's own blit in the " << frame.what << " frame";
    }
}

// Where all of a tinted stretch that shows is one colour, the painter blends it into the
// picture itself: over a picture of every shade, moved, tinted anew, reaching the stretch's
// border again and repainted, it must still give SDL's bytes.
TEST_F(SdlPainterTest, AOneColourStretchBlendedIntoThePictureIsWhatSdlBlends) {
    auto under = Pattern(64, 48, 0.1f);
    auto haze = Framed(12, 8);
    const SDL_FRect across{-400.3f, -300.6f, 1150.0f, 850.0f};  // its border far outside the picture
    const Frame frames[] = {
        {"first", across, {0.35f, 0.85f, 0.8f, 0.16f}, false},
        {"again", across, {0.35f, 0.85f, 0.8f, 0.16f}, false},
        {"moved", {-380.8f, -310.1f, 1150.0f, 850.0f}, {0.35f, 0.85f, 0.8f, 0.16f}, false},
        {"tinted anew", {-380.8f, -310.1f, 1150.0f, 850.0f}, {0.5f, 0.3f, 0.9f, 0.7f}, false},
        {"opaque", {-380.8f, -310.1f, 1150.0f, 850.0f}, {0.5f, 0.3f, 0.9f, 1.0f}, false},
        {"its border showing", {-20.0f, -300.6f, 1150.0f, 850.0f}, {0.5f, 0.3f, 0.9f, 0.7f}, false},
        {"repainted", across, {0.35f, 0.85f, 0.8f, 0.16f}, true},
    };
    for (const Frame& frame : frames) {
        if (frame.repaintPixels) Repaint(*haze, 0.5f);
        const std::vector<Blit> blits = {{under, {-8.0f, -6.0f, 340.0f, 250.0f}, Color::white()},
                                         {haze, frame.box, frame.tint}};
        EXPECT_EQ(DifferingBytes(blits), 0u)
            << "bytes unlike SDL's own blend in the " << frame.what << " frame";
    }
}

// The stretch's pixels are only worth their memory (the haze's are tens of megabytes) once a
// blit shows more than its one colour: until then the painter holds none of them.
TEST_F(SdlPainterTest, AOneColourStretchHoldsItsPixelsOnlyOnceItsBorderShows) {
    auto under = Pattern(64, 48, 0.1f);
    auto haze = Framed(12, 8);
    const Color tint{0.35f, 0.85f, 0.8f, 0.16f};
    const SDL_FRect across{-400.3f, -300.6f, 1150.0f, 850.0f};
    const SDL_FRect bordered{-20.0f, -300.6f, 1150.0f, 850.0f};
    auto draw = [&](const SDL_FRect& box) {
        return DifferingBytes({{under, {0.0f, 0.0f, 320.0f, 240.0f}, Color::white()}, {haze, box, tint}});
    };
    EXPECT_EQ(draw(across), 0u);
    EXPECT_EQ(draw(across), 0u);
    EXPECT_EQ(painter_.keptStretchBytes(), 0u) << "pixels kept that no blit read";
    EXPECT_EQ(draw(bordered), 0u);
    EXPECT_EQ(painter_.keptStretchBytes(), size_t{1150} * 850 * 4);
    EXPECT_EQ(draw(across), 0u);
}

// A textured mesh, its triangles tinted and some of them with a colour at each corner, between
// blits and untextured shapes; the painter blends the mesh into the picture itself, and what it
// draws must be what it draws through SDL alone (without the picture to write into).
TEST(SdlPainterMeshes, TexturedTrianglesBlendedIntoThePictureAreWhatSdlDraws) {
    auto under = Pattern(64, 48, 0.1f);
    auto skin = Pattern(37, 29, 0.4f);
    engine::DrawList list = QuadList({{under, {-8.0f, -6.0f, 340.0f, 250.0f}, Color::white()}});
    const int record = list.AddRecord({});
    // A ring of triangles about a centre, turned so that no edge is upright, part of it past the
    // picture's left edge.
    std::vector<engine::Vertex> ring;
    std::vector<int> indices;
    constexpr int kSpokes = 24;
    ring.push_back({{40.0f, 120.0f}, {1.0f, 0.9f, 0.8f, 0.7f}, {0.5f, 0.5f}});
    for (int i = 0; i <= kSpokes; ++i) {
        const float angle = 0.3f + 6.2831853f * static_cast<float>(i) / kSpokes;
        const Color corner = i % 3 == 0 ? Color{0.2f, 0.6f, 1.0f, 0.5f} : Color{1.0f, 0.9f, 0.8f, 0.7f};
        ring.push_back({{40.0f + 95.0f * std::cos(angle), 120.0f + 80.0f * std::sin(angle)},
                        corner,
                        {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}});
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    list.AddTriangles(skin, ring.data(), ring.size(), indices.data(), indices.size(), record);
    const Vector2 square[4] = {{150.0f, 40.0f}, {230.0f, 50.0f}, {220.0f, 130.0f}, {140.0f, 120.0f}};
    list.AddPolygon(square, 4, {0.9f, 0.2f, 0.3f, 0.6f}, record);
    // The same mesh again, moved over the shape and the blit, tinted anew.
    for (engine::Vertex& v : ring) {
        v.position += Vector2{150.0f, -10.0f};
        v.color = {0.6f, 1.0f, 0.7f, 0.85f};
    }
    list.AddTriangles(skin, ring.data(), ring.size(), indices.data(), indices.size(), record);

    Picture direct, throughSdl;
    ASSERT_NE(direct.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(throughSdl.renderer, nullptr) << SDL_GetError();
    engine::SdlPainter writing(direct.renderer, direct.surface);
    engine::SdlPainter drawing(throughSdl.renderer);
    for (int frame = 0; frame < 2; ++frame) {  // the kept pixels serve the second frame alike
        writing.Paint(list, kHeight);
        drawing.Paint(list, kHeight);
        SDL_RenderPresent(direct.renderer);
        SDL_RenderPresent(throughSdl.renderer);
        const std::vector<uint8_t> a = direct.Pixels(), b = throughSdl.Pixels();
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
    const std::vector<uint8_t> beforeRepaint = direct.Pixels();
    Repaint(*skin, 0.7f);  // new pixels must reach the picture
    writing.Paint(list, kHeight);
    drawing.Paint(list, kHeight);
    SDL_RenderPresent(direct.renderer);
    SDL_RenderPresent(throughSdl.renderer);
    EXPECT_EQ(direct.Pixels(), throughSdl.Pixels()) << "after the texture was repainted";
    // Both painters keep converted pixels: the picture must show the new ones, not the kept.
    EXPECT_NE(direct.Pixels(), beforeRepaint) << "the repainted skin did not reach the picture";
}

}  // namespace
