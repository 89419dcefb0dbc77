/*
 * Reads a whole file into one string and reports an unreadable one by a null result and an
 * optional message.
 */
#include "engine/core/text_asset.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

TextAsset::TextAsset(std::string assetName, std::string contents) : text(std::move(contents)) {
    name = std::move(assetName);
}

std::unique_ptr<TextAsset> TextAsset::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<TextAsset> {
        if (error) *error = "can't read " + file.string() + ": " + why;
        return nullptr;
    };
    std::error_code code;
    // A directory can exist without setting the error code, hence the fallback text.
    if (!std::filesystem::is_regular_file(file, code)) return fail(code ? code.message() : "not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file sets failbit on contents, not badbit here, so it loads as empty text.
    if (in.bad()) return fail("the read failed");
    return std::make_unique<TextAsset>(file.stem().string(), std::move(contents).str());
}

}  // namespace engine
