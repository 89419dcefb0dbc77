#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_asset.h"

namespace engine {

// A file of the game's data held as one string (a phrase table, a catalogue), as its bytes.
class TextAsset : public DataAsset {
public:
    TextAsset() = default;
    TextAsset(std::string assetName, std::string contents);

    std::string text;

    // The file's contents, named after the file without its extension; nullptr with the
    // reason in error when it can't be read.
    static std::unique_ptr<TextAsset> Load(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
