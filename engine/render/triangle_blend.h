#pragma once

#include <cstdint>

namespace engine {

// Textured triangles blended into a 32-bit ARGB picture in plain code, pixel for pixel as
// SDL's software renderer draws them, only many times faster: SDL divides twice per pixel
// to find the texel and blends through its generic per-pixel path.
//
// The conventions are the software renderer's, so that a picture drawn either way is the
// same to the byte:
// - corners are cut to whole pixels (towards zero) and pixels are sampled at their centres;
// - an edge owns the pixels on it when it is a top or a left edge (clockwise on screen);
// - a corner's texel is its uv times the texture's size, cut towards zero; the corners at
//   the largest column (row) of the three stand one texel in, unless all three share it;
// - the texel of a pixel is the corners' texels weighted by the pixel's share of the area,
//   cut towards zero, and so is its colour when the corners' colours differ;
// - the texel is tinted by the colour and blended over the picture (alpha over, channels
//   cut to whole values at each step).
// Where SDL would read outside the texture (uvs at or past 1 in all three corners, or
// outside [0, 1]), the nearest edge texel is read instead; a corner that is not a number
// draws nothing, where SDL's cut to whole pixels is undefined.
struct BlendCorner {
    float x = 0.0f, y = 0.0f;  // output pixels, rows from the top
    float u = 0.0f, v = 0.0f;  // v from the top of the texture
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct ArgbPixels {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
};

struct ArgbTexture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;  // rows are width pixels long
};

// Draws one triangle; a triangle of no area draws nothing.
void BlendTexturedTriangle(const ArgbPixels& target, const ArgbTexture& texture,
                           const BlendCorner (&corners)[3]);

}  // namespace engine
