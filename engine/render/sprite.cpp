/*
 * Turns a name into a shared sprite. Get looks in a process-wide cache, then either generates a
 * procedural texture or resolves the name to a file under the assets folder and decodes it.
 * Polygon keeps its shapes in the same cache under keys of its own, while FromTexture wraps the
 * caller's texture and caches nothing. Failed loads are not stored, so the next Get tries the file
 * again. The cache is used without a lock, so calls have to come from one thread at a time.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/procedural_sprites.h"

namespace engine {

namespace {
struct SpriteCache {
    // std::less<> lets find take a string_view without building a std::string. Callers share
    // ownership, so a sprite they hold outlives its removal from the map.
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> byName;
    std::set<std::string, std::less<>> warned;
    std::filesystem::path filledFrom;  // the assets folder the pictures were loaded from
};

SpriteCache& Cache() {
    // Built on first use, so it is ready even when another file's static initialiser asks for a
    // sprite.
    static SpriteCache cache;
    return cache;
}

// Pictures come from the assets folder as it is now; what came from another one is dropped.
void FollowAssetsFolder() {
    SpriteCache& cache = Cache();
    if (cache.filledFrom == Paths::assetsDirectory()) return;
    cache.byName.clear();
    // Warnings go too, so a name that is also missing from the new folder is reported again.
    cache.warned.clear();
    cache.filledFrom = Paths::assetsDirectory();
}

constexpr std::string_view kProceduralNames[] = {"circle",  "blob",  "cell",     "ring",  "roundedbox",
                                                 "polygon", "arrow", "gradient", "square"};

void WarnOnce(std::string_view name, const std::string& why) {
    auto& warned = Cache().warned;
    if (warned.count(name)) return;
    warned.emplace(name);
    Log::WarningFormat("Sprite '{0}' can't be loaded: {1}", name, why);
}

// A relative path whose resolved place (links followed) lies inside the resolved assets
// root; the extension defaults to .png. A NUL would cut the name where the file is opened.
bool ResolveAssetPath(std::string_view name, std::filesystem::path& out, std::string& why) {
    namespace fs = std::filesystem;
    // Set up front because each refusal below, filesystem errors included, returns with this
    // reason.
    why = "only paths inside the assets folder are loaded";
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    fs::path relative{std::string(name)};
    // On Windows "C:pic" is not absolute but has a root name, and joining it to the root could
    // discard the root.
    if (relative.is_absolute() || relative.has_root_name()) return false;
    // "hero" becomes "hero.png", while "hero.v2" already counts as having an extension and stays
    // as it is.
    if (!relative.has_extension()) relative += ".png";
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(Paths::assetsDirectory(), ec), ec);
    if (ec) return false;
    // A trailing separator leaves an empty last component, which would match no real file in the
    // comparison below.
    if (!root.has_filename()) root = root.parent_path();
    fs::path resolved = fs::weakly_canonical(root / relative, ec);
    if (ec) return false;
    // Past a missing folder the rest is only normalised, so a link after it is still unfollowed.
    if (fs::exists(resolved, ec)) resolved = fs::canonical(resolved, ec);
    if (ec) return false;
    // Compared component by component: a plain text prefix would let "/data/assets2/a.png" pass
    // for a file inside "/data/assets". Reaching the end of the resolved path as well means it is
    // the root itself, which is refused too.
    auto [inRoot, inResolved] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (inRoot != root.end() || inResolved == resolved.end()) return false;
    out = std::move(resolved);
    return true;
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const Texture> texture,
                                         float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect =
        Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Moved last, since the rectangle above still reads the texture's size.
    sprite->texture = std::move(texture);
    return sprite;
}
}  // namespace

Vector2 Sprite::uvMin() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {};
    return {rect.x / static_cast<float>(texture->width()), rect.y / static_cast<float>(texture->height())};
}

// A rectangle 16 pixels wide at x 8 in a 64 pixel texture runs from u 8/64 = 0.125 to 24/64 =
// 0.375. Without pixels to divide by, the two corners fall back to (0, 0) and (1, 1), the whole
// texture.
Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {1.0f, 1.0f};
    return {(rect.x + rect.width) / static_cast<float>(texture->width()),
            (rect.y + rect.height) / static_cast<float>(texture->height())};
}

bool Sprites::IsProcedural(std::string_view name) {
    for (auto known : kProceduralNames) {
        if (known == name) return true;
    }
    return false;
}

std::shared_ptr<const Sprite> Sprites::Get(std::string_view name) {
    // Has to come before the lookup, or a picture from the previous folder could be returned.
    FollowAssetsFolder();
    auto& cache = Cache();
    if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    // Procedural names win over files: a circle.png in the assets folder is reached only as
    // "circle.png".
    if (IsProcedural(name)) {
        // Procedural sprites are one unit across.
        sprite = MakeSprite(std::string(name), MakeProceduralTexture(name), kProceduralSpriteSize);
    } else {
        std::filesystem::path path;
        std::string why;
        if (!ResolveAssetPath(name, path, why)) {
            WarnOnce(name, why);
            return nullptr;
        }
        auto texture = Texture::LoadFile(path.string(), &why);
        if (!texture) {
            WarnOnce(name, why);
            return nullptr;
        }
        sprite = MakeSprite(std::string(name), std::move(texture), 100.0f);
    }
    // The key is the name as asked for, not the path, so "hero" and "hero.png" load the same file
    // into two entries.
    cache.byName.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Sprites::Polygon(int sides) {
    // Clamped before the key is made, so 0, 2 and 3 all share "polygon:3".
    sides = std::max(3, sides);
    std::string key = "polygon:" + std::to_string(sides);
    auto& cache = Cache();
    if (auto it = cache.byName.find(key); it != cache.byName.end()) return it->second;
    auto sprite = MakeSprite(key, MakePolygonTexture(sides), kProceduralSpriteSize);
    cache.byName.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Sprites::FromTexture(std::shared_ptr<const Texture> texture,
                                                   float pixelsPerUnit) {
    if (!texture) return nullptr;
    // Copied in a statement of its own: within one call the texture could be moved from before its
    // name is read.
    std::string name = texture->name();
    // Zero, negative and not-a-number values become 100, because Sprite::size divides by this.
    return MakeSprite(std::move(name), std::move(texture), pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f);
}

void Sprites::ClearCache() {
    Cache().byName.clear();
    Cache().warned.clear();
}

}  // namespace engine
