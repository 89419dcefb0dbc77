/*
 * Paints a draw list through an SDL renderer, taking for each command a cheap route that fits: a
 * plain fill for a camera clear, a blit for an upright quad, its own blending straight into the
 * target surface where that is writable, and SDL_RenderGeometry for the rest. Paint converts the
 * vertices to top-down rows once, then walks the commands in order. Textures, text lines and
 * stretched copies are cached with the frame they were last used in and evicted when idle. SDL
 * queues its drawing, so direct writes to the surface must flush the renderer first.
 */
#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/font.h"
#include "engine/render/triangle_blend.h"

namespace engine {

namespace {
// Evict runs every 60 frames, so an idle entry goes 301 to 360 frames after its last use.
constexpr uint64_t kEvictAfterFrames = 300;
constexpr float kSoftwareLean = 0.002f;                    // pixels
constexpr int64_t kMaxStretchedPixels = int64_t{1} << 24;  // 64 MiB: larger stretches are not kept

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
}  // namespace

// The renderer must still exist here: SDL_DestroyRenderer frees the textures made with it, and
// destroying them again would use freed memory. A stretch has no texture while direct blending has
// covered its use.
SdlPainter::~SdlPainter() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
    for (auto& [id, kept] : stretched_) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
    }
}

// The entry is keyed by the texture's id and compared by version, so pixels are uploaded again
// after a change and otherwise reused. When SDL cannot create the texture the entry stays empty
// and the next call tries again.
SDL_Texture* SdlPainter::TextureFor(const Texture& texture) {
    CachedTexture& cached = textures_[texture.id()];
    cached.lastUsed = frame_;
    if (cached.texture && cached.version == texture.version()) return cached.texture;
    if (!cached.texture) {
        // The surfaces we draw into are ARGB8888; textures in the same format blit without conversion.
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           std::max(1, texture.width()), std::max(1, texture.height()));
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    if (texture.width() > 0 && texture.height() > 0) {
        ConvertForUpload(texture);
        SDL_UpdateTexture(cached.texture, nullptr, upload_.data(), texture.width() * 4);
    }
    cached.version = texture.version();
    return cached.texture;
}

void SdlPainter::ConvertForUpload(const Texture& texture) {
    // A changed texture blended straight into the picture is converted for its SDL texture
    // and then for its kept pixels, in the same frame: the second time, upload_ holds them.
    if (uploadHeld_ && uploadId_ == texture.id() && uploadVersion_ == texture.version()) return;
    // upload_ holds one texture at a time, and the next conversion overwrites it; whoever needs
    // the pixels longer must copy them, as ArgbFor does.
    uploadHeld_ = true;
    uploadId_ = texture.id();
    uploadVersion_ = texture.version();
    const size_t count = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
    upload_.resize(count);
    // Bytes R, G, B, A become one word with alpha on top: 12 34 56 78 in hex turns into
    // 0x78123456. Shifting builds the word alike on either byte order.
    const uint8_t* p = texture.data();
    for (size_t i = 0; i < count; ++i, p += 4)
        upload_[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
}

// Scales the source part to width × height with linear filtering, without blending, and returns a
// surface the caller must free, or null on failure.
SDL_Surface* SdlPainter::Stretch(const Texture& texture, const SDL_Rect& source, int width, int height) {
    ConvertForUpload(texture);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        upload_.data(), texture.width(), texture.height(), 32, texture.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* stretch = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect whole{0, 0, width, height};
    if (!pixels || !stretch || SDL_SoftStretchLinear(pixels, &source, stretch, &whole) != 0) {
        SDL_FreeSurface(stretch);
        stretch = nullptr;
    }
    SDL_FreeSurface(pixels);
    return stretch;
}

// Keeps one stretch per texture; a new version, size or source part replaces it. When the stretch
// is made in this call, fresh receives the surface and the caller must free it; on a hit or a
// failure it is null.
SdlPainter::StretchedTexture* SdlPainter::StretchedFor(const Texture& texture, const SDL_Rect& source,
                                                       int width, int height, SDL_Surface*& fresh) {
    fresh = nullptr;
    // Widened to 64 bits before multiplying, so a huge target cannot overflow. 4096 × 4096 is
    // exactly the limit and is still kept.
    if (static_cast<int64_t>(width) * height > kMaxStretchedPixels || texture.width() <= 0 ||
        texture.height() <= 0)
        return nullptr;
    StretchedTexture& kept = stretched_[texture.id()];
    kept.lastUsed = frame_;
    if (kept.made && kept.version == texture.version() && kept.width == width && kept.height == height &&
        SDL_RectEquals(&kept.source, &source))
        return &kept;
    if (kept.texture) SDL_DestroyTexture(kept.texture);
    kept.texture = nullptr;
    kept.made = false;
    if (SDL_Surface* stretch = Stretch(texture, source, width, height)) {
        auto row = [stretch](int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(stretch->pixels) +
                                                     static_cast<ptrdiff_t>(y) * stretch->pitch);
        };
        // For each row, records the unbroken span around the middle column that has the middle
        // pixel's colour. A row of A B B B C with the middle at column 2 gives {1, 3}. The initial
        // {1, 0} is an empty span, kept by rows whose centre has another colour, and covers no
        // column.
        const int mid = width / 2;
        kept.middle = row(height / 2)[mid];
        kept.runs.assign(static_cast<size_t>(height), {1, 0});
        for (int y = 0; y < height; ++y) {
            const uint32_t* line = row(y);
            if (line[mid] != kept.middle) continue;
            int first = mid, last = mid;
            while (first > 0 && line[first - 1] == kept.middle) --first;
            while (last + 1 < width && line[last + 1] == kept.middle) ++last;
            kept.runs[static_cast<size_t>(y)] = {first, last};
        }
        kept.made = true;
        fresh = stretch;
    }
    kept.version = texture.version();
    kept.source = source;
    kept.width = width;
    kept.height = height;
    return kept.made ? &kept : nullptr;
}

// Creates the texture on first need, so a stretch drawn by BlendUniform costs no texture. A later
// frame may need one after all, with no fresh surface at hand, and the pixels are then stretched
// again. Only a surface made here is freed here; fresh stays the caller's.
SDL_Texture* SdlPainter::TextureOf(StretchedTexture& kept, const Texture& texture, SDL_Surface* fresh) {
    if (kept.texture) return kept.texture;
    SDL_Surface* stretch = fresh ? fresh : Stretch(texture, kept.source, kept.width, kept.height);
    if (!stretch) return nullptr;
    kept.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kept.width, kept.height);
    if (kept.texture) {
        SDL_UpdateTexture(kept.texture, nullptr, stretch->pixels, stretch->pitch);
        SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
    }
    if (stretch != fresh) SDL_FreeSurface(stretch);
    return kept.texture;
}

size_t SdlPainter::keptStretchBytes() const {
    size_t bytes = 0;
    for (const auto& [id, kept] : stretched_) {
        if (kept.texture) bytes += static_cast<size_t>(kept.width) * static_cast<size_t>(kept.height) * 4;
    }
    return bytes;
}

// Holds the tables for one colour and tint pair, and the next pair overwrites them. A pair that
// failed is remembered as well, so it is not measured again while it repeats.
const SdlPainter::BlendTables* SdlPainter::TablesFor(uint32_t colour, SDL_Color tint) {
    BlendTables& t = tables_;
    if (t.made && t.colour == colour && t.tint.r == tint.r && t.tint.g == tint.g && t.tint.b == tint.b &&
        t.tint.a == tint.a)
        return t.valid ? &t : nullptr;
    t.made = true;
    t.colour = colour;
    t.tint = tint;
    t.valid = false;
    // SDL blends the colour onto two rows holding every channel value, once with alpha
    // running with the colour channels and once against them; what it writes is the table,
    // used only when each channel's result depends on that channel alone.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (from && onto) {
        SDL_FillRect(from, nullptr, colour);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(from, tint.a);
        auto* rows = static_cast<uint32_t*>(onto->pixels);
        uint32_t* against = rows + onto->pitch / 4;
        // For i = 10 the first row holds 0x0A0A0A0A and the second 0xF50A0A0A: same colour
        // channels, opposite alpha.
        for (uint32_t i = 0; i < 256; ++i) {
            rows[i] = (i << 24) | (i << 16) | (i << 8) | i;
            against[i] = ((255 - i) << 24) | (i << 16) | (i << 8) | i;
        }
        if (SDL_BlitSurface(from, nullptr, onto, nullptr) == 0) {
            t.valid = true;
            for (uint32_t i = 0; i < 256 && t.valid; ++i) {
                t.a[i] = static_cast<uint8_t>(rows[i] >> 24);
                t.r[i] = static_cast<uint8_t>(rows[i] >> 16);
                t.g[i] = static_cast<uint8_t>(rows[i] >> 8);
                t.b[i] = static_cast<uint8_t>(rows[i]);
                // If the colour channels differ between the rows, alpha leaked into them and a
                // table per channel cannot describe the blend.
                t.valid = (rows[i] & 0xFFFFFFu) == (against[i] & 0xFFFFFFu);
            }
            // Column i of the second row started with alpha 255 - i, so it is compared with that
            // entry of the alpha table. This needs the whole table, hence a loop of its own.
            for (uint32_t i = 0; i < 256 && t.valid; ++i) t.valid = t.a[255 - i] == (against[i] >> 24);
        }
    }
    SDL_FreeSurface(onto);
    SDL_FreeSurface(from);
    return t.valid ? &t : nullptr;
}

// Draws a stretch whose visible part is one flat colour by table lookup, without a texture. The
// refusals come before the first write, so after false nothing of it has been drawn and the caller
// can take another route.
bool SdlPainter::BlendUniform(const StretchedTexture& kept, const SDL_Rect& to, SDL_Color tint) {
    // Only a tinted blit: SDL blends those pixel by pixel in plain C, alike wherever they lie.
    if (!writable_ || (tint.r & tint.g & tint.b) == 255) return false;
    const SDL_Rect picture{0, 0, target_->w, target_->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &picture, &shown)) return false;
    // Columns within the stretch: with to.x = -100, to.w = 1000 and a picture 640 wide, left is
    // 100 and right is 739. Each shown row must have its run cover that span.
    const int left = shown.x - to.x, right = left + shown.w - 1;
    for (int y = shown.y - to.y; y < shown.y - to.y + shown.h; ++y) {
        const auto& run = kept.runs[static_cast<size_t>(y)];
        if (run.first > left || run.second < right) return false;
    }
    const BlendTables* t = TablesFor(kept.middle, tint);
    if (!t) return false;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under this
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                              static_cast<ptrdiff_t>(y) * target_->pitch) +
                  shown.x;
        for (int x = 0; x < shown.w; ++x) {
            const uint32_t d = p[x];
            p[x] = (uint32_t{t->a[d >> 24]} << 24) | (uint32_t{t->r[(d >> 16) & 255]} << 16) |
                   (uint32_t{t->g[(d >> 8) & 255]} << 8) | t->b[d & 255];
        }
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

// Decides whether pixels may be written past SDL. Paint asks once per frame, so scale, clip and
// viewport must not change while it works. The format matters because the blenders treat pixels as
// 32-bit ARGB words.
bool SdlPainter::TargetWritable() const {
    if (!software_ || !target_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // The picture as SDL reaches it: no clip, no scale, the whole of it.
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    const SDL_Rect picture{0, 0, target_->w, target_->h};
    return scaleX == 1.0f && scaleY == 1.0f && !SDL_RenderIsClipEnabled(renderer_) &&
           SDL_RectEquals(&viewport, &picture);
}

// Keeps a copy per texture because upload_ is overwritten by the next one. The reference points
// into the cache entry, and lasts until the texture changes or is evicted.
const std::vector<uint32_t>& SdlPainter::ArgbFor(const Texture& texture) {
    CachedTexture& cached = textures_[texture.id()];
    if (!cached.hasArgb || cached.argbVersion != texture.version()) {
        ConvertForUpload(texture);
        cached.argb = upload_;
        cached.argbVersion = texture.version();
        cached.hasArgb = true;
    }
    return cached.argb;
}

// Expects writable_ to be true and indices in threes into vertices_; a leftover of one or two is
// ignored. A texture without pixels draws nothing.
void SdlPainter::BlendTriangles(const Texture& texture, const int* indices, int count) {
    const std::vector<uint32_t>& pixels = ArgbFor(texture);
    if (pixels.empty()) return;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under these
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
    const ArgbPixels picture{static_cast<uint32_t*>(target_->pixels), target_->w, target_->h,
                             target_->pitch / 4};
    const ArgbTexture source{pixels.data(), texture.width(), texture.height()};
    for (int t = 0; t + 2 < count; t += 3) {
        BlendCorner corners[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices_[static_cast<size_t>(indices[t + k])];
            corners[k] = {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y,
                          v.color.r,    v.color.g,    v.color.b,     v.color.a};
        }
        BlendTexturedTriangle(picture, source, corners);
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

// Text is rendered in white, so one texture serves each colour through tinting. The key puts the
// two numbers first, as in 0:24:Hi, so a colon in the text cannot make two keys alike. Without a
// font or surface the entry stays empty, and the next call tries again.
SDL_Texture* SdlPainter::TextFor(const DrawCommand& command) {
    std::string key = std::to_string(static_cast<int>(command.fontStyle)) + ":" +
                      std::to_string(command.pixelSize) + ":" + command.text;
    CachedTexture& cached = texts_[key];
    cached.lastUsed = frame_;
    if (cached.texture) return cached.texture;
    auto* font = static_cast<TTF_Font*>(Font::Get(command.fontStyle, command.pixelSize).handle());
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, command.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return cached.texture;
}

void SdlPainter::Evict() {
    auto evict = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        }
    };
    evict(textures_);
    evict(texts_);
    evict(stretched_);
}

namespace {
// How far past the output a triangle may reach before it is clipped, in pixels.
constexpr float kClipMargin = 2.0f;

// A corner in floats, with colours still on the 0 to 255 scale, so cuts can interpolate position,
// texture coordinates and colour alike before rounding.
struct ClipPoint {
    float x, y, u, v, r, g, b, a;
};

ClipPoint ToClipPoint(const SDL_Vertex& v) {
    return {v.position.x,
            v.position.y,
            v.tex_coord.x,
            v.tex_coord.y,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a)};
}

SDL_Vertex ToSdlVertex(const ClipPoint& p) {
    auto byte = [](float c) { return static_cast<Uint8>(std::clamp(c + 0.5f, 0.0f, 255.0f)); };
    return {{p.x, p.y}, {byte(p.r), byte(p.g), byte(p.b), byte(p.a)}, {p.u, p.v}};
}

ClipPoint Lerp(const ClipPoint& a, const ClipPoint& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v),
            mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Where an edge crosses the clip line, the same point whichever way round the edge is
// walked: two triangles sharing the edge are cut at one place and leave no seam between.
template <class Side>
ClipPoint Crossing(const ClipPoint& a, const ClipPoint& b, Side side) {
    const bool aFirst = a.x < b.x || (a.x == b.x && a.y < b.y);
    const ClipPoint& from = aFirst ? a : b;
    const ClipPoint& to = aFirst ? b : a;
    const float df = side(from), dt = side(to);
    // ClipAgainst calls this only for ends on different sides, so df - dt is not zero. With df =
    // -3 and dt = 1 the crossing lies at t = -3 / -4 = 0.75.
    return Lerp(from, to, df / (df - dt));
}

// Keeps the part of a convex polygon where side(point) >= 0 (one Sutherland-Hodgman pass).
template <class Side>
void ClipAgainst(std::vector<ClipPoint>& polygon, std::vector<ClipPoint>& scratch, Side side) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ClipPoint& a = polygon[i];
        const ClipPoint& b = polygon[(i + 1) % polygon.size()];
        float da = side(a), db = side(b);
        // A corner on the line counts as inside. An edge that changes sides adds its crossing, so
        // cutting one corner off a triangle leaves four corners, and a polygon wholly outside
        // comes out empty.
        if (da >= 0.0f) scratch.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(Crossing(a, b, side));
    }
    polygon.swap(scratch);
}
}  // namespace

// SDL's software rasteriser smears triangles that reach far outside the output, and
// every renderer wastes work on them: such triangles are cut down to the output first.
// Triangles of a clipped command are cut down to its clip as well.
bool SdlPainter::ClipToBox(const int* indices, int count, const ClipBox& box, bool always) {
    // True means clipped_ holds the indices to draw, possibly none; false means the given ones can
    // be used as they are. The given indices must not point into clipped_, which is cleared here.
    const float minX = box.minX, minY = box.minY, maxX = box.maxX, maxY = box.maxY;
    auto inside = [&](const SDL_FPoint& p) {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    };
    bool any = always;
    for (int i = 0; i < count && !any; ++i)
        any = !inside(vertices_[static_cast<size_t>(indices[i])].position);
    if (!any) return false;

    clipped_.clear();
    std::vector<ClipPoint> polygon, scratch;
    for (int t = 0; t + 2 < count; t += 3) {
        const SDL_Vertex* corners[3] = {&vertices_[static_cast<size_t>(indices[t])],
                                        &vertices_[static_cast<size_t>(indices[t + 1])],
                                        &vertices_[static_cast<size_t>(indices[t + 2])]};
        if (inside(corners[0]->position) && inside(corners[1]->position) && inside(corners[2]->position)) {
            clipped_.insert(clipped_.end(), indices + t, indices + t + 3);
            continue;
        }
        // Copied before corners are appended, because growing vertices_ can move its storage and
        // leave the pointers dangling. Callers read vertices_.data() after this method for the
        // same reason.
        polygon = {ToClipPoint(*corners[0]), ToClipPoint(*corners[1]), ToClipPoint(*corners[2])};
        ClipAgainst(polygon, scratch, [&](const ClipPoint& p) { return p.x - minX; });
        ClipAgainst(polygon, scratch, [&](const ClipPoint& p) { return maxX - p.x; });
        ClipAgainst(polygon, scratch, [&](const ClipPoint& p) { return p.y - minY; });
        ClipAgainst(polygon, scratch, [&](const ClipPoint& p) { return maxY - p.y; });
        if (polygon.size() < 3) continue;
        const int first = static_cast<int>(vertices_.size());
        for (const ClipPoint& p : polygon) vertices_.push_back(ToSdlVertex(p));
        // The rest of a convex polygon is cut into a fan from its first corner: five corners give
        // (0,1,2), (0,2,3) and (0,3,4).
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
            clipped_.push_back(first);
            clipped_.push_back(first + k);
            clipped_.push_back(first + k + 1);
        }
    }
    return true;
}

SdlPainter::ClipBox SdlPainter::BoxFor(const DrawCommand& command, float outputWidth, float outputRows,
                                       float flipHeight) {
    ClipBox box{-kClipMargin, -kClipMargin, outputWidth + kClipMargin, outputRows + kClipMargin};
    if (!command.clipped) return box;
    // The clip is in screen pixels from the bottom-left; the output counts rows from the top.
    const Rect& clip = command.clipRect;
    // With flipHeight 720, a clip from y = 100 to 300 becomes rows 420 to 620. A clip wholly
    // beyond the margin gives a box whose min is not below its max, which Paint skips.
    box.minX = std::max(box.minX, clip.xMin());
    box.maxX = std::min(box.maxX, clip.xMax());
    box.minY = std::max(box.minY, flipHeight - clip.yMax());
    box.maxY = std::min(box.maxY, flipHeight - clip.yMin());
    return box;
}

namespace {
constexpr float kAligned = 1e-3f;  // pixels or texels within which an edge counts as straight

bool Near(float a, float b) {
    return std::fabs(a - b) <= kAligned;
}

// A blit has one tint for the whole quad, so differing corner colours need triangles.
bool SameColor(const Vertex* v) {
    return v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color;
}

// Corners counter-clockwise from the bottom-left (y up) that make an upright rectangle,
// with the picture on it the right way round (uv v runs down).
bool UprightQuad(const Vertex* v) {
    const bool rectangle = Near(v[0].position.y, v[1].position.y) && Near(v[2].position.y, v[3].position.y) &&
                           Near(v[0].position.x, v[3].position.x) && Near(v[1].position.x, v[2].position.x) &&
                           v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
    // A mirrored, turned or empty picture fails here and goes as triangles, since the plain copy
    // does not flip or rotate.
    const bool picture = Near(v[0].uv.x, v[3].uv.x) && Near(v[1].uv.x, v[2].uv.x) &&
                         Near(v[0].uv.y, v[1].uv.y) && Near(v[2].uv.y, v[3].uv.y) && v[1].uv.x > v[0].uv.x &&
                         v[0].uv.y > v[3].uv.y;
    return rectangle && picture;
}
}  // namespace

// Draws the quad as one copy and returns true, or returns false with nothing drawn so the caller
// falls back to triangles. A null original, as for text lines, rules out the kept stretches.
bool SdlPainter::CopyUpright(SDL_Texture* texture, const Texture* original, const DrawList& list,
                             uint32_t firstVertex, int outputHeight) {
    if (firstVertex + 4 > list.vertices.size()) return false;
    const Vertex* v = list.vertices.data() + firstVertex;
    if (!UprightQuad(v) || !SameColor(v)) return false;
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    // Whole texels only: a blit cannot start inside one.
    const float x = v[0].uv.x * static_cast<float>(width), y = v[3].uv.y * static_cast<float>(height);
    const float w = (v[1].uv.x - v[0].uv.x) * static_cast<float>(width);
    const float h = (v[0].uv.y - v[3].uv.y) * static_cast<float>(height);
    // On a texture 128 wide, u from 0.25 to 0.5 gives x = 32 and w = 32. A start of u = 0.1 gives
    // 12.8, too far from 13, and is refused.
    SDL_Rect source{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    if (!Near(x, static_cast<float>(source.x)) || !Near(y, static_cast<float>(source.y)) ||
        !Near(w, static_cast<float>(source.w)) || !Near(h, static_cast<float>(source.h)) || source.w <= 0 ||
        source.h <= 0)
        return false;
    // The top edge becomes the smaller row: a quad from y = 100 to 200 in a height of 720 starts
    // at row 520. It is read from the list, so it has no lean.
    const SDL_FRect target{v[0].position.x, static_cast<float>(outputHeight) - v[3].position.y,
                           v[1].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
    // SDL's software renderer stretches a blit that crosses the picture's edge into a new
    // surface of its whole size first, on every call (a haze larger than the view is millions of
    // pixels a frame); a kept copy of that stretch, blitted as it is, draws the same pixels.
    const SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                      static_cast<int>(target.h)};
    const bool stretched = to.w != source.w || to.h != source.h;
    const bool crosses = to.x < 0 || to.y < 0 || to.x + to.w > output_.x || to.y + to.h > output_.y;
    const SDL_Color tint = ToSdl(v[0].color);
    if (software_ && original && stretched && crosses && to.w > 0 && to.h > 0) {
        SDL_Surface* fresh = nullptr;
        if (StretchedTexture* kept = StretchedFor(*original, source, to.w, to.h, fresh)) {
            const bool blended = BlendUniform(*kept, to, tint);
            // The texture is made only if direct blending declined. fresh is freed after that,
            // since TextureOf may still copy from it.
            SDL_Texture* whole = blended ? nullptr : TextureOf(*kept, *original, fresh);
            SDL_FreeSurface(fresh);
            if (blended) return true;
            // The copy now matches the target's whole size, so SDL no longer has to scale. Without
            // it, the original texture is stretched by SDL below.
            if (whole) {
                texture = whole;
                source = {0, 0, to.w, to.h};
            }
        }
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    // The texture is cached and shared, so the tint is taken off again for its next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Overwrites the rectangle at full alpha. Blending is switched back on afterwards because Paint's
// later draws count on it.
void SdlPainter::FillClear(const DrawRecord& record, int outputHeight) {
    const SDL_Color c = ToSdl(record.color);
    const Rect& r = record.screenRect;
    const SDL_FRect area{r.x, static_cast<float>(outputHeight) - r.yMax(), r.width, r.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlPainter::Opaque(const int* indices, int count) const {
    for (int i = 0; i < count; ++i) {
        if (vertices_[static_cast<size_t>(indices[i])].color.a != 255) return false;
    }
    return true;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlPainter::Paint(const DrawList& list, int outputHeight) {
    ++frame_;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);

    // Also drops the corners ClipToBox appended last frame, so list indices and vertices_ line up
    // again.
    vertices_.resize(list.vertices.size());
    const auto height = static_cast<float>(outputHeight);
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const Vertex& v = list.vertices[i];
        // In a height of 720, y = 700 becomes row 20. Odd corners then get the lean, so corners 0
        // and 3 of an upright quad no longer share an x.
        vertices_[i].position = {v.position.x, height - v.position.y};
        // SDL's software renderer draws a textured quad that is an upright rectangle through a
        // blit shortcut that ignores quarter turns; a sub-pixel lean keeps quads off that path.
        if (software_ && (i & 1)) vertices_[i].position.x += kSoftwareLean;
        vertices_[i].color = ToSdl(v.color);
        vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_GetRendererOutputSize(renderer_, &output_.x, &output_.y);
    writable_ = TargetWritable();
    const int outputWidth = output_.x, outputRows = output_.y;
    const auto& commands = list.commands;
    // A single quad: a sprite, an image or a text line, which may go as a blit.
    auto quad = [&](const DrawCommand& c) {
        return c.type == DrawCommand::Type::TextLine || (c.vertexCount == 4 && c.indexCount == 6);
    };
    auto isClear = [&](const DrawCommand& c) {
        return !c.texture && c.record >= 0 && static_cast<size_t>(c.record) < list.records.size() &&
               list.records[static_cast<size_t>(c.record)].kind == DrawKind::Clear;
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        const ClipBox box =
            BoxFor(command, static_cast<float>(outputWidth), static_cast<float>(outputRows), height);
        if (box.minX >= box.maxX || box.minY >= box.maxY) continue;
        if (command.type == DrawCommand::Type::TextLine) {
            SDL_Texture* text = TextFor(command);
            // A blit knows no clip: a clipped line goes as triangles cut down to its clip.
            if (!text ||
                (!command.clipped && CopyUpright(text, nullptr, list, command.firstVertex, outputHeight)))
                continue;
            // A text line is drawn from its four corners alone, so its two triangles are spelled
            // out here.
            const int first = static_cast<int>(command.firstVertex);
            const int corners[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
            const int* indices = corners;
            int count = 6;
            if (ClipToBox(corners, 6, box, command.clipped)) {
                indices = clipped_.data();
                count = static_cast<int>(clipped_.size());
            }
            if (count > 0)
                SDL_RenderGeometry(renderer_, text, vertices_.data(), static_cast<int>(vertices_.size()),
                                   indices, count);
            continue;
        }
        if (isClear(command)) {
            FillClear(list.records[static_cast<size_t>(command.record)], outputHeight);
            continue;
        }
        SDL_Texture* texture = command.texture ? TextureFor(*command.texture) : nullptr;
        if (command.texture && !texture) continue;
        if (texture && !command.clipped && quad(command) &&
            CopyUpright(texture, command.texture.get(), list, command.firstVertex, outputHeight))
            continue;
        // Following triangles with the same texture and adjoining indices go in the same call.
        uint32_t indexCount = command.indexCount;
        // Commands with 6 indices at 0, 6 and 12 become one call of 18. Upright textured quads
        // stay out so they can still go as copies, and a clear stays out so FillClear gets it.
        // Advancing i here makes the outer loop skip what was merged.
        while (i + 1 < commands.size() && commands[i + 1].type == DrawCommand::Type::Triangles &&
               commands[i + 1].texture == command.texture && commands[i + 1].SameClip(command) &&
               commands[i + 1].firstIndex == command.firstIndex + indexCount && !isClear(commands[i + 1]) &&
               !(texture && quad(commands[i + 1]) &&
                 UprightQuad(list.vertices.data() + commands[i + 1].firstVertex))) {
            indexCount += commands[++i].indexCount;
        }
        const int* indices = list.indices.data() + command.firstIndex;
        int count = static_cast<int>(indexCount);
        if (ClipToBox(indices, count, box, command.clipped)) {
            indices = clipped_.data();
            count = static_cast<int>(clipped_.size());
        }
        if (count == 0) continue;
        if (texture && writable_) {
            BlendTriangles(*command.texture, indices, count);
            continue;
        }
        // Without blending the software renderer fills triangles straight into the picture.
        const bool opaque = !texture && Opaque(indices, count);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices,
                           count);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (frame_ % 60 == 0) Evict();
}

}  // namespace engine
