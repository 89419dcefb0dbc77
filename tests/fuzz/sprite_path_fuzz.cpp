/*
 * Feeds arbitrary bytes as a sprite name to the sprite loader and checks that a picture read from
 * a file came from under the assets root. A scratch tree built on the first input holds a red
 * picture inside the root and blue ones outside it, with links inside that point out. The result
 * is judged twice: by the colour of its pixel and by the resolved path of its texture.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/png_bytes.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An assets root with a red picture, and a blue one outside it that links inside lead to.
struct Tree {
    fs::path base = fs::temp_directory_path() / engine::Format("microbes-sprite-fuzz-{0}", ::getpid());
    fs::path root = base / "assets";
    Tree() {
        std::error_code ec;
        fs::remove_all(base, ec);
        Write(root / "sprites" / "red.png", testsupport::PngBytes::Filled(1, 1, 255, 0, 0, 255));
        Write(base / "outside" / "secret.png", testsupport::PngBytes::Filled(1, 1, 0, 0, 255, 255));
        Write(base / "secret.png", testsupport::PngBytes::Filled(1, 1, 0, 0, 255, 255));
        fs::create_directory_symlink(base / "outside", root / "link");
        fs::create_symlink(base / "outside" / "secret.png", root / "sprites" / "alias.png");
        // A relative link resolves from its own folder, so this one climbs from assets/sprites to
        // the secret.png beside assets.
        fs::create_symlink("../../secret.png", root / "sprites" / "up.png");
    }
    ~Tree() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

}  // namespace

// Any sprite name: a picture is read only from inside the assets root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the tree is built once and its destructor removes it at normal exit.
    static const Tree tree;
    engine::LogCapture quiet;
    engine::Paths::SetAssetsDirectory(tree.root);
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const auto sprite = engine::Sprites::Get(name);
    if (!sprite || engine::Sprites::IsProcedural(name)) return 0;
    const engine::Color pixel = sprite->texture->GetPixel(0, 0);
    fuzzing::Expect(pixel == engine::Color::red(), "a picture from outside the assets root was read");
    const fs::path read = fs::weakly_canonical(sprite->texture->name());
    const fs::path root = fs::weakly_canonical(tree.root);
    // The added slash keeps a sibling folder such as assets2 from passing as a prefix match.
    fuzzing::Expect(read.string().rfind(root.string() + "/", 0) == 0, "read " + read.string());
    return 0;
}
