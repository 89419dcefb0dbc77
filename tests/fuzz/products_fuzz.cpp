#include <string>
#include <utility>
#include <vector>

#include "content/customisation_data.h"
#include "content/play_data.h"
#include "content/shop_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The shop's products loader on any text: no throw, every count and amount it lets through is
// in its range, and its references are checked against the shipped items and the
// player's default skin slots.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    static const std::vector<content::ItemSpec> items = [] {
        std::vector<std::string> errors;
        return content::LoadItems(errors);
    }();
    static const std::vector<std::pair<std::string, int>> worn = [] {
        std::vector<std::string> errors;
        return content::WornCounts(content::LoadCustomisation(errors), content::LoadPlay(errors));
    }();
    std::vector<std::string> errors;
    const std::vector<content::ProductSpec> products =
        content::ReadProducts(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (const content::ProductSpec& product : products) {
        fuzzing::Expect(product.maxCount >= 0 && product.maxCount <= 1000000, "maxCount out of range");
        fuzzing::Expect(product.startCount >= 0 && product.startCount <= 1000000, "startCount out of range");
        for (const content::ProductPriceSpec& price : product.prices)
            fuzzing::Expect(price.amount >= 0 && price.amount <= 1000000000, "a price out of range");
    }
    content::CheckReferences(products, items, worn);
    return 0;
}
