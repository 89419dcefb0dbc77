/*
 * Turns the product list's JSON into ProductSpec values and checks them against the items and the
 * default skins. LoadProducts and ReadProducts differ in where the text comes from; both go on to
 * ProductsFrom, which reads the products one by one, and each product reads its prices. A product
 * with faults is still returned, so the caller must look at the errors before relying on the
 * values. CheckReferences works on the finished list.
 */
#include "content/shop_data.h"

#include <algorithm>
#include <set>

#include "content/asset_reader.h"
#include "engine/core/format.h"
#include "engine/json/json.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kProductsFile = "products.json";
constexpr Range kCountRange{0, 1000000};
// The upper bound still fits a 32-bit int, which ends at 2147483647.
constexpr Range kAmountRange{0, 1000000000};

ProductPriceSpec ReadPrice(AssetReader& read, const Json& json, const std::string& where) {
    ProductPriceSpec price;
    price.currency = read.Get<std::string>(json, "currency", where, "");
    price.amount = read.Count(json, "amount", where, kAmountRange, 0);
    // The fallback is the spec's own initial value, 0.5.
    price.sellShare = read.Get<float>(json, "sellShare", where, price.sellShare);
    if (price.currency != "plasma" && price.currency != "genes")
        read.Error(where, "currency is plasma or genes, not '" + price.currency + "'");
    // Written as a negated range so that a NaN, which fails both comparisons, is reported too.
    if (!(price.sellShare >= 0.0f && price.sellShare <= 1.0f)) read.Error(where, "sellShare lies in 0..1");
    return price;
}

ProductSpec ReadProduct(AssetReader& read, const Json& json, const std::string& where) {
    ProductSpec product;
    product.item = read.Get<std::string>(json, "item", where, "");
    product.tag = read.Get<std::string>(json, "tag", where, "");
    product.type = read.Get<std::string>(json, "type", where, "");
    product.name = read.Get<std::string>(json, "name", where, "");
    product.info = read.Get<std::string>(json, "info", where, "");
    product.growth = read.Get<float>(json, "growth", where, product.growth);
    product.maxCount = read.Count(json, "maxCount", where, kCountRange, 0);
    product.startCount = read.Count(json, "startCount", where, kCountRange, 0);
    // May be left out of the file; the product is then consumable.
    product.consumable = read.Optional<bool>(json, "consumable", where, true);
    product.color = read.ColorOf(json, "color", where);
    if (const Json* prices = read.Array(json, "prices", where)) {
        // The place grows with the nesting: the first price of the third product is reported as
        // "products.json: products[2].prices[0]".
        for (size_t i = 0; i < prices->size(); ++i)
            product.prices.push_back(
                ReadPrice(read, (*prices)[i], engine::Format("{0}.prices[{1}]", where, i)));
    }
    if (product.tag.empty()) read.Error(where, "a product needs a tag to store its count under");
    if (product.prices.empty()) read.Error(where, "a product needs a price");
    // A factor of 1 keeps the price the same for each copy; a smaller one would make later copies
    // cheaper.
    if (!(product.growth >= 1.0f && product.growth <= 10.0f)) read.Error(where, "growth lies in 1..10");
    // A maxCount of 0 means no bound, so it is not compared: startCount 5 passes with maxCount 0
    // and is reported with maxCount 3.
    if (product.maxCount > 0 && product.startCount > product.maxCount)
        read.Error(where, "startCount is above maxCount");
    return product;
}

std::vector<ProductSpec> ProductsFrom(const Json& json, std::vector<std::string>& errors) {
    std::vector<ProductSpec> products;
    if (!IsDocument(json, kProductsFile, errors)) return products;
    AssetReader read(errors);
    const Json* list = read.Array(json, "products", kProductsFile);
    if (!list) return products;
    for (size_t i = 0; i < list->size(); ++i)
        products.push_back(
            ReadProduct(read, (*list)[i], engine::Format("{0}: products[{1}]", kProductsFile, i)));
    return products;
}

}  // namespace

std::vector<ProductSpec> LoadProducts(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kProductsFile, errors);
    // Without a parsed document the list is empty, and the reason is looked for in errors.
    return json ? ProductsFrom(*json, errors) : std::vector<ProductSpec>{};
}

std::vector<ProductSpec> ReadProducts(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kProductsFile, errors);
    return json ? ProductsFrom(*json, errors) : std::vector<ProductSpec>{};
}

std::vector<std::string> CheckReferences(const std::vector<ProductSpec>& products,
                                         const std::vector<ItemSpec>& items,
                                         const std::vector<std::pair<std::string, int>>& worn) {
    std::vector<std::string> problems;
    std::set<std::string> tags;
    // Finds the first product that sells the item, or end() when there is none.
    auto productOf = [&products](const std::string& item) {
        return std::find_if(products.begin(), products.end(),
                            [&](const ProductSpec& p) { return p.item == item; });
    };
    for (const ProductSpec& product : products) {
        const std::string where = std::string(kProductsFile) + ": product " + product.item;
        const bool known = std::any_of(items.begin(), items.end(),
                                       [&](const ItemSpec& i) { return i.name == product.item; });
        if (!known) problems.push_back(where + ": no such item in items.json");
        // Counts are stored under the tag, so two products with one tag would share a count. The
        // later product is the one named.
        if (!tags.insert(product.tag).second)
            problems.push_back(where + ": tag '" + product.tag + "' is taken");
    }
    for (const ItemSpec& item : items) {
        if (productOf(item.name) == products.end())
            problems.push_back(std::string(kProductsFile) + ": no product sells item " + item.name);
    }
    for (const auto& [item, places] : worn) {
        auto product = productOf(item);
        // An item without a product is passed over here, since the loop above reports it if it is
        // a known item. With startCount 2, three worn places are a problem and two are not.
        if (product != products.end() && product->startCount < places)
            problems.push_back(
                engine::Format("{0}: product {1}: a new player owns {2} but a default skin wears {3}",
                               kProductsFile, item, product->startCount, places));
    }
    return problems;
}

}  // namespace content
