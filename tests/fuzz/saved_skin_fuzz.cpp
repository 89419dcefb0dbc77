#include <string>
#include <string_view>

#include "customisation/item_attachment.h"
#include "customisation/saved_skin.h"
#include "customisation/skin.h"
#include "customisation/skin_setups.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

namespace {
// The player's body: twelve item places; four action slots.
constexpr Zorv::Microbes::Skins::SavedSkinBounds kBounds{12, 4};
}  // namespace

// The saved-skin reader on any stored text: no throw; a skin it gives points only at places
// and slots that exist, writes, and reads back to the very text it was written as.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv::Microbes::Skins;
    engine::LogCapture quiet;
    std::string error;
    const auto skin =
        ReadSavedSkin(std::string_view(reinterpret_cast<const char*>(data), size), kBounds, error);
    if (!skin) {
        fuzzing::Expect(!error.empty(), "a refused skin names no fault");
        return 0;
    }
    for (const auto& attachment : skin->itemAttachments)
        fuzzing::Expect(attachment->boneID >= 0 && attachment->boneID < kBounds.placeCount,
                        "a place off the body");
    for (const auto& setup : skin->skillSetups)
        fuzzing::Expect(setup->actionControlID >= 0 && setup->actionControlID < kBounds.actionControlCount,
                        "a slot that does not exist");
    const auto written = WriteSavedSkin(*skin, error);
    fuzzing::Expect(written.has_value(), "a skin that read does not write");
    if (!written) return 0;
    const auto again = ReadSavedSkin(*written, kBounds, error);
    fuzzing::Expect(again != nullptr, "a written skin does not read back");
    if (!again) return 0;
    const auto rewritten = WriteSavedSkin(*again, error);
    fuzzing::Expect(rewritten == written, "a skin read back writes another text");
    return 0;
}
