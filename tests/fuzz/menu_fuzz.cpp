#include <string>
#include <vector>

#include "content/menu_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The main menu's numbers on any text: no throw.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    content::ReadMenu(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    return 0;
}
