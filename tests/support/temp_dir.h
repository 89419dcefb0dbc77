#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh directory under /tmp, removed with everything in it when the test ends.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
