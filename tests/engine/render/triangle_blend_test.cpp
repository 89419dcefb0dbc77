#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/triangle_blend.h"

namespace {

using engine::BlendCorner;

constexpr int kWidth = 96, kHeight = 64;
constexpr int kTexWidth = 13, kTexHeight = 9;  // odd sizes: texel edges fall between pixels

// Every byte of the texture and the picture different from its neighbours', alpha of every
// value, so that another texel, another fill rule or another rounding shows.
std::vector<uint32_t> Noise(size_t count, std::mt19937& random) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
    return pixels;
}

// What SDL's software renderer draws for the triangle over the picture.
std::vector<uint32_t> DrawnBySdl(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& texels,
                                 const BlendCorner (&corners)[3]) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return {};
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, picture.data() + y * kWidth,
                    kWidth * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             kTexWidth, kTexHeight);
    SDL_UpdateTexture(texture, nullptr, texels.data(), kTexWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Vertex vertices[3];
    for (int i = 0; i < 3; ++i) {
        const BlendCorner& c = corners[i];
        vertices[i] = {{c.x, c.y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
    }
    SDL_RenderGeometry(renderer, texture, vertices, 3, nullptr, 0);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> drawn(picture.size());
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(drawn.data() + y * kWidth, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    kWidth * 4);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return drawn;
}

std::vector<uint32_t> DrawnHere(std::vector<uint32_t> picture, const std::vector<uint32_t>& texels,
                                const BlendCorner (&corners)[3]) {
    engine::BlendTexturedTriangle({picture.data(), kWidth, kHeight, kWidth},
                                  {texels.data(), kTexWidth, kTexHeight}, corners);
    return picture;
}

struct Kind {
    const char* name;
    float reach;      // how far past the picture's edges the corners may lie, in pixels
    bool wholeUvs;    // uvs of 0 or 1 only: corners on the texture's edges
    int colours;      // 0 white, 1 one tint, 2 a colour of its own at each corner
    bool halfPixels;  // corners on whole and half pixels, where the fill rule decides
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

class TriangleBlend : public ::testing::TestWithParam<Kind> {};

// Hundreds of triangles of each kind, each over a fresh picture: every byte must be SDL's.
TEST_P(TriangleBlend, DrawsTheBytesSdlDraws) {
    const Kind& kind = GetParam();
    std::mt19937 random(20261227);
    const std::vector<uint32_t> texels = Noise(kTexWidth * kTexHeight, random);
    std::uniform_real_distribution<float> across(-kind.reach, kWidth + kind.reach);
    std::uniform_real_distribution<float> down(-kind.reach, kHeight + kind.reach);
    std::uniform_real_distribution<float> uv(0.0f, 1.0f);
    auto byte = [&] { return static_cast<uint8_t>(random()); };
    int differing = 0, drawnAny = 0;
    for (int t = 0; t < 400; ++t) {
        const std::vector<uint32_t> picture = Noise(kWidth * kHeight, random);
        const uint8_t tint[4] = {byte(), byte(), byte(), byte()};
        BlendCorner corners[3];
        for (BlendCorner& c : corners) {
            c.x = across(random);
            c.y = down(random);
            if (kind.halfPixels) {
                c.x = std::round(c.x * 2.0f) / 2.0f;
                c.y = std::round(c.y * 2.0f) / 2.0f;
            }
            c.u = kind.wholeUvs ? static_cast<float>(random() % 2) : uv(random);
            c.v = kind.wholeUvs ? static_cast<float>(random() % 2) : uv(random);
            if (kind.colours == 1) {
                c.r = tint[0], c.g = tint[1], c.b = tint[2], c.a = tint[3];
            } else if (kind.colours == 2) {
                c.r = byte(), c.g = byte(), c.b = byte(), c.a = byte();
            }
        }
        // SDL reads past the texture where all three corners lie on its far edge: not compared.
        if ((corners[0].u == 1 && corners[1].u == 1 && corners[2].u == 1) ||
            (corners[0].v == 1 && corners[1].v == 1 && corners[2].v == 1))
            continue;
        const std::vector<uint32_t> expected = DrawnBySdl(picture, texels, corners);
        ASSERT_EQ(expected.size(), picture.size()) << SDL_GetError();
        const std::vector<uint32_t> drawn = DrawnHere(picture, texels, corners);
        drawnAny += drawn != picture ? 1 : 0;
        if (drawn != expected && ++differing <= 3) {
            ADD_FAILURE() << "triangle " << t << " (" << corners[0].x << ", " << corners[0].y << ") ("
                          << corners[1].x << ", " << corners[1].y << ") (" << corners[2].x << ", "
                          << corners[2].y << ") is drawn unlike SDL";
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawnAny, 100) << "too few triangles reached the picture to show anything";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriangleBlend,
                         ::testing::Values(Kind{"Inside", 0.0f, false, 0, false},
                                           Kind{"AcrossTheEdges", 12.0f, false, 1, false},
                                           Kind{"OnHalfPixels", 6.0f, false, 1, true},
                                           Kind{"OnTheTexturesEdges", 6.0f, true, 1, false},
                                           Kind{"ColouredCorners", 6.0f, false, 2, false},
                                           Kind{"ColouredCornersOnTheEdges", 6.0f, true, 2, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Where SDL would read past the texture, the edge texel is drawn, and a triangle of no area
// or wholly outside the picture draws nothing.
TEST(TriangleBlendEdges, ReadsOnlyInsideTheTextureAndDrawsNothingWithoutArea) {
    std::vector<uint32_t> texels(kTexWidth * kTexHeight, 0xFF000000u);
    texels[kTexWidth * kTexHeight - 1] = 0xFF123456u;  // the last texel: far column, far row
    const std::vector<uint32_t> picture(kWidth * kHeight, 0xFF808080u);

    BlendCorner pastTheEdge[3] = {{10, 10, 1, 1}, {40, 10, 1, 1}, {10, 40, 1.5f, 2.0f}};
    const std::vector<uint32_t> drawn = DrawnHere(picture, texels, pastTheEdge);
    EXPECT_EQ(drawn[20 * kWidth + 15], 0xFF123456u);

    BlendCorner flat[3] = {{10, 10, 0, 0}, {40, 10, 1, 0}, {70, 10, 1, 1}};
    EXPECT_EQ(DrawnHere(picture, texels, flat), picture);
    BlendCorner outside[3] = {{-50, -50, 0, 0}, {-10, -50, 1, 0}, {-10, -5, 1, 1}};
    EXPECT_EQ(DrawnHere(picture, texels, outside), picture);
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    BlendCorner nowhere[3] = {{10, 10, 0, 0}, {nan, 10, 1, 0}, {10, 40, 1, 1}};
    EXPECT_EQ(DrawnHere(picture, texels, nowhere), picture);
    // Far-off corners and uvs are pulled in, not wrapped: the triangle still covers the picture.
    BlendCorner far[3] = {{-1e30f, -10, inf, inf}, {1e30f, -10, inf, inf}, {kWidth / 2.0f, 1e30f, nan, inf}};
    const std::vector<uint32_t> covered = DrawnHere(picture, texels, far);
    EXPECT_EQ(covered[(kHeight / 2) * kWidth + kWidth / 2], 0xFF123456u);
}

}  // namespace
