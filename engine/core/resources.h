#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/template.h"

namespace engine {

// Resources by path: templates and data assets registered by content code.
// A data asset is made on its first load in a run and lives until the run ends.
class Resources {
public:
    using AssetFactory = std::function<std::unique_ptr<DataAsset>()>;

    static void RegisterTemplate(std::string path, Template source);
    static void RegisterAsset(std::string path, AssetFactory factory);
    static bool Has(std::string_view path);

    static const Template* LoadTemplate(std::string_view path);
    static DataAsset* LoadAsset(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    // Every asset of the type under a folder ("" for all), loading those not yet loaded.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder = {}) {
        std::vector<T*> found;
        for (DataAsset* asset : LoadAllAssets(folder)) {
            if (auto* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        }
        return found;
    }
    static std::vector<DataAsset*> LoadAllAssets(std::string_view folder);
    static std::vector<std::string> TemplatePaths(std::string_view folder = {});

    // Loaded assets stay; this only exists for parity with callers that release.
    static void UnloadUnusedAssets() {}

    // Ends every loaded asset (OnDisable) so the next load makes it afresh.
    static void UnloadAllAssets();
    static void ClearRegistry();
};

}  // namespace engine
