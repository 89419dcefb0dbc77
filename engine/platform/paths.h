#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps its files.
class Paths {
public:
    // $XDG_DATA_HOME/microbes, else $HOME/.local/share/microbes; a variable that is unset,
    // empty or not an absolute path is passed over. nullopt when neither can be told.
    static std::optional<std::filesystem::path> DefaultDataDirectory();
    // $XDG_CONFIG_HOME/microbes, else $HOME/.config/microbes, on the same terms.
    static std::optional<std::filesystem::path> DefaultConfigDirectory();
    // Creates the directory when missing and checks that files can be written in it.
    static bool PrepareDirectory(const std::filesystem::path& dir, std::string& error);
    // Whether a file could be written at path, without writing anything: its folder exists
    // and is writable, and what is there already is a writable file.
    static bool CheckWritableFile(const std::filesystem::path& file, std::string& error);

    static void SetDataDirectory(std::filesystem::path dir);
    // Empty until the app has set it: tests keep nothing on disk.
    static const std::filesystem::path& dataDirectory();

    // The running program's own file, symbolic links resolved; nullopt when it can't be told.
    static std::optional<std::filesystem::path> ExecutablePath();

    // Where the game's data files and pictures are read from ("assets" until set).
    static void SetAssetsDirectory(std::filesystem::path dir);
    static const std::filesystem::path& assetsDirectory();
};

}  // namespace engine
