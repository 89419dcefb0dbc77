/*
 * Creates a uniquely named directory with mkdtemp on construction and deletes its whole tree on
 * destruction, discarding any error.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <system_error>

namespace testsupport {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
