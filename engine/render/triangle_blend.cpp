#include "engine/render/triangle_blend.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/prefetch.h"

namespace engine {

namespace {

// Points in half pixels: a pixel's centre is odd.
struct Fixed {
    int64_t x, y;
};

// How many rows below the one being drawn are asked for ahead.
constexpr int64_t kRowsAhead = 3;

// How far out a corner's pixel or texel may lie: farther ones are pulled in to there, which
// keeps every product of weights and texels well inside 64 bits. (The painter cuts triangles
// down to the picture first, so nothing it draws comes near.)
constexpr float kFarthest = 1 << 16;

// v cut towards zero, pulled in to kFarthest; not a number counts as 0.
int64_t Whole(float v) {
    if (!(v == v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -kFarthest, kFarthest));
}

int64_t ToFixed(float v) {
    return Whole(v) * 2;
}

int64_t Cross(Fixed a, Fixed b, int64_t x, int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether the edge a -> b owns the pixels on it: a top or a left edge.
bool OwnsItsPixels(Fixed a, Fixed b, bool counterClockwise) {
    if (counterClockwise) return (a.y == b.y && a.x < b.x) || a.y < b.y;
    return (a.y == b.y && b.x < a.x) || b.y < a.y;
}

// n / d rounded down, for d > 0, through d's reciprocal: a multiply instead of a
// division (the hot loops here start a few of these per row), made exact after.
struct Divisor {
    int64_t d = 1;
    double inverse = 1.0;

    explicit Divisor(int64_t value) : d(value), inverse(1.0 / static_cast<double>(value)) {}
    int64_t FloorOf(int64_t n) const {
        auto q = static_cast<int64_t>(static_cast<double>(n) * inverse);  // within one of the answer
        while (q * d > n) --q;
        while ((q + 1) * d <= n) ++q;
        return q;
    }
};

// n(k) / d, rounded down, for n(k) = n + k * step, one k after another without dividing.
struct Stepper {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;

    void Start(int64_t n, int64_t step, const Divisor& divisor) {
        StepBy(step, divisor);
        StartAt(n, divisor);
    }
    void StepBy(int64_t step, const Divisor& divisor) {
        d = divisor.d;
        dq = divisor.FloorOf(step);
        dr = step - dq * d;
    }
    void StartAt(int64_t n, const Divisor& divisor) {  // after StepBy, with the same divisor
        q = divisor.FloorOf(n);
        r = n - q * d;
    }
    void Next() {  // without a branch: whether the remainder carries is as good as random
        r += dr;
        const int64_t carry = r >= d ? 1 : 0;
        q += dq + carry;
        r -= carry * d;
    }
};

// One value per corner, or per edge.
using Weights = int64_t[3];

int64_t Mix(const Weights& w, const Weights& value) {
    return w[0] * value[0] + w[1] * value[1] + w[2] * value[2];
}

// The corners' texels along one axis: those at the largest of three different ones stand
// one texel in.
void PullInLargest(Weights& texel) {
    const int64_t most = std::max({texel[0], texel[1], texel[2]});
    const int64_t least = std::min({texel[0], texel[1], texel[2]});
    if (most == least) return;
    for (int64_t& t : texel) t -= t == most ? 1 : 0;
}

// One pixel's four channels side by side, in the order the bytes of an ARGB word lie in
// memory, each widened so that a product of two channels fits.
using Channels = uint16_t __attribute__((vector_size(8)));
using Bytes = uint8_t __attribute__((vector_size(4)));

constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kBlue = kLittle ? 0 : 3, kGreen = kLittle ? 1 : 2, kRed = kLittle ? 2 : 1,
              kAlpha = kLittle ? 3 : 0;

Channels Lanes(uint16_t r, uint16_t g, uint16_t b, uint16_t a) {
    Channels c{};
    c[kRed] = r;
    c[kGreen] = g;
    c[kBlue] = b;
    c[kAlpha] = a;
    return c;
}

inline Channels Spread(uint32_t argb) {
    Bytes bytes;
    std::memcpy(&bytes, &argb, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

inline uint32_t Gather(Channels c) {
    const Bytes bytes = __builtin_convertvector(c, Bytes);
    uint32_t argb;
    std::memcpy(&argb, &bytes, sizeof argb);
    return argb;
}

// x / 255 rounded down, exact for every product of two channels.
inline Channels Div255(Channels x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The texel tinted, its colour weighted by its alpha, over what lies under it:
// out = tinted * alpha + under * (1 - alpha), each step cut to whole values. Without a
// branch (a clear texel leaves `under` as it is all the same): along a skin's edge, whether
// the next texel is clear is as good as random, and a guess gone wrong costs more than a blend.
[[gnu::always_inline]] inline uint32_t Blend(uint32_t texel, uint32_t under, Channels tint) {
    const Channels tinted = Div255(Spread(texel) * tint);
    const Channels alpha = __builtin_shufflevector(tinted, tinted, kAlpha, kAlpha, kAlpha, kAlpha);
    // The colour lanes weighted by alpha, the alpha lane by 255 (kept as it is).
    const Channels weights = (alpha & Lanes(0xFFFF, 0xFFFF, 0xFFFF, 0)) | Lanes(0, 0, 0, 255);
    const Channels weighted = Div255(tinted * weights);
    return Gather(weighted + Div255(Spread(under) * (255 - alpha)));
}

// The texel of a pixel, the edge texel where the uvs reach past the texture.
inline uint32_t TexelAt(const ArgbTexture& texture, int64_t u, int64_t v) {
    const int64_t x = std::clamp<int64_t>(u, 0, texture.width - 1);
    const int64_t y = std::clamp<int64_t>(v, 0, texture.height - 1);
    return texture.pixels[y * texture.width + x];
}

// A run of pixels along a row under one tint.
void BlendRun(uint32_t* row, int64_t count, const ArgbTexture& texture, Stepper u, Stepper v, Channels tint) {
    for (int64_t i = 0; i < count; ++i) {
        row[i] = Blend(TexelAt(texture, u.q, v.q), row[i], tint);
        u.Next();
        v.Next();
    }
}

// A run of pixels along a row whose tint changes from pixel to pixel.
void BlendRun(uint32_t* row, int64_t count, const ArgbTexture& texture, Stepper u, Stepper v,
              const Stepper (&colour)[4]) {
    Stepper c[4] = {colour[0], colour[1], colour[2], colour[3]};
    for (int64_t i = 0; i < count; ++i) {
        const Channels tint{static_cast<uint16_t>(std::clamp<int64_t>(c[0].q, 0, 255)),
                            static_cast<uint16_t>(std::clamp<int64_t>(c[1].q, 0, 255)),
                            static_cast<uint16_t>(std::clamp<int64_t>(c[2].q, 0, 255)),
                            static_cast<uint16_t>(std::clamp<int64_t>(c[3].q, 0, 255))};
        row[i] = Blend(TexelAt(texture, u.q, v.q), row[i], tint);
        u.Next();
        v.Next();
        for (Stepper& s : c) s.Next();
    }
}

}  // namespace

void BlendTexturedTriangle(const ArgbPixels& target, const ArgbTexture& texture,
                           const BlendCorner (&corners)[3]) {
    if (!target.pixels || !texture.pixels || target.width <= 0 || target.height <= 0 || texture.width <= 0 ||
        texture.height <= 0)
        return;
    Fixed d[3];
    Weights tu, tv;
    for (int i = 0; i < 3; ++i) {
        if (!(corners[i].x == corners[i].x) || !(corners[i].y == corners[i].y)) return;  // nowhere
        d[i] = {ToFixed(corners[i].x), ToFixed(corners[i].y)};
        tu[i] = Whole(corners[i].u * static_cast<float>(texture.width));
        tv[i] = Whole(corners[i].v * static_cast<float>(texture.height));
    }
    PullInLargest(tu);
    PullInLargest(tv);
    const int64_t signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return;
    const bool clockwise = signedArea > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const Divisor byArea(signedArea * sign);

    const int64_t minX = std::max<int64_t>(std::min({d[0].x, d[1].x, d[2].x}) >> 1, 0);
    const int64_t maxX = std::min<int64_t>(std::max({d[0].x, d[1].x, d[2].x}) >> 1, target.width - 1);
    const int64_t minY = std::max<int64_t>(std::min({d[0].y, d[1].y, d[2].y}) >> 1, 0);
    const int64_t maxY = std::min<int64_t>(std::max({d[0].y, d[1].y, d[2].y}) >> 1, target.height - 1);
    if (minX > maxX || minY > maxY) return;

    // Edge i faces corner i: its weight at a pixel is that corner's share of the area, times
    // the area; a pixel is drawn where every edge's weight plus its bias is not negative.
    const Fixed from[3] = {d[1], d[2], d[0]}, to[3] = {d[2], d[0], d[1]};
    Weights start, stepX, stepY;  // at (minX, minY), one pixel right, one row down
    // Where each edge lets a row's run begin (where its weights rise) or end (where they fall),
    // in pixels from minX, row after row; and the biased weight of an edge upright in the picture.
    Stepper begins[3], ends[3];
    int64_t upright[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        start[i] = sign * Cross(from[i], to[i], 2 * minX + 1, 2 * minY + 1);
        stepX[i] = -(to[i].y - from[i].y) * 2 * sign;
        stepY[i] = (to[i].x - from[i].x) * 2 * sign;
        const int64_t biased = start[i] + (OwnsItsPixels(from[i], to[i], !clockwise) ? 0 : -1);
        if (stepX[i] > 0) begins[i].Start(-biased + stepX[i] - 1, -stepY[i], Divisor(stepX[i]));
        if (stepX[i] < 0) ends[i].Start(biased, stepY[i], Divisor(-stepX[i]));
        upright[i] = biased;
    }

    const BlendCorner& c0 = corners[0];
    const bool oneColour = std::all_of(corners + 1, corners + 3, [&](const BlendCorner& c) {
        return c.r == c0.r && c.g == c0.g && c.b == c0.b && c.a == c0.a;
    });
    Weights channels[4];  // lane by lane
    for (int i = 0; i < 3; ++i) {
        channels[kRed][i] = corners[i].r;
        channels[kGreen][i] = corners[i].g;
        channels[kBlue][i] = corners[i].b;
        channels[kAlpha][i] = corners[i].a;
    }
    const Channels tint = Lanes(c0.r, c0.g, c0.b, c0.a);
    // A value weighted by the corners' shares, times the area, at minX along the row; and
    // the stepper along a row, whose steps are the same in every row.
    struct Along {
        int64_t atMinX, right, down;
        Stepper stepper;
    };
    auto along = [&](const Weights& value) {
        Along a{Mix(start, value), Mix(stepX, value), Mix(stepY, value), {}};
        a.stepper.StepBy(a.right, byArea);
        return a;
    };
    Along u = along(tu), v = along(tv), colour[4] = {};
    if (!oneColour) {
        for (int c = 0; c < 4; ++c) colour[c] = along(channels[c]);
    }

    for (int64_t y = minY; y <= maxY; ++y) {
        int64_t first = 0, last = maxX - minX;
        for (int i = 0; i < 3; ++i) {
            if (stepX[i] > 0)
                first = std::max(first, begins[i].q);
            else if (stepX[i] < 0)
                last = std::min(last, ends[i].q);
            else if (upright[i] < 0)
                last = -1;
            begins[i].Next();
            ends[i].Next();
            upright[i] += stepY[i];
        }
        if (first <= last) {
            uint32_t* row = target.pixels + y * target.pitch + minX + first;
            const int64_t count = last - first + 1;
            // A triangle's rows are short and a picture is larger than the cache: the rows a
            // few below are asked for now, about where this one lies, so that they wait less.
            if (y + kRowsAhead <= maxY) {
                PrefetchWrite(row + kRowsAhead * target.pitch);
                PrefetchWrite(row + kRowsAhead * target.pitch + count - 1);
            }
            auto stepper = [&](const Along& a) {
                Stepper s = a.stepper;
                s.StartAt(a.atMinX + first * a.right, byArea);
                return s;
            };
            if (oneColour) {
                BlendRun(row, count, texture, stepper(u), stepper(v), tint);
            } else {
                const Stepper steppers[4] = {stepper(colour[0]), stepper(colour[1]), stepper(colour[2]),
                                             stepper(colour[3])};
                BlendRun(row, count, texture, stepper(u), stepper(v), steppers);
            }
        }
        u.atMinX += u.down;
        v.atMinX += v.down;
        for (Along& c : colour) c.atMinX += c.down;
    }
}

}  // namespace engine
