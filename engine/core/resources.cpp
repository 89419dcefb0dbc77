/*
 * Maps paths to templates, stored ready, and to assets, which a factory makes on first load and
 * the slot then keeps. Each load is recorded in order, and unloading walks that record backwards.
 * Pointers handed out belong to the registry: an asset's ends with UnloadAllAssets, a template's
 * with ClearRegistry.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/log.h"

namespace engine {

namespace {
struct AssetSlot {
    Resources::AssetFactory factory;
    std::unique_ptr<DataAsset> instance;
};

std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

std::map<std::string, AssetSlot, std::less<>>& Assets() {
    static std::map<std::string, AssetSlot, std::less<>> assets;
    return assets;
}

// Loaded assets in load order, so they end in reverse.
std::vector<std::string>& LoadOrder() {
    static std::vector<std::string> order;
    return order;
}

bool InFolder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
    // Folder "ui" takes "ui/icon" but not "uikit/icon" or "ui" itself.
    return folder.back() == '/' || path[folder.size()] == '/';
}

std::string NameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

void Resources::RegisterTemplate(std::string path, Template source) {
    Templates()[std::move(path)] = std::move(source);
}

void Resources::RegisterAsset(std::string path, AssetFactory factory) {
    // Registering a path again swaps the factory but keeps a loaded instance, so the new factory
    // runs only after an unload.
    auto& slot = Assets()[std::move(path)];
    slot.factory = std::move(factory);
}

bool Resources::Has(std::string_view path) {
    return Templates().find(path) != Templates().end() || Assets().find(path) != Assets().end();
}

const Template* Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : &it->second;
}

DataAsset* Resources::LoadAsset(std::string_view path) {
    auto it = Assets().find(path);
    if (it == Assets().end()) return nullptr;
    AssetSlot& slot = it->second;
    if (!slot.instance) {
        if (!slot.factory) return nullptr;
        slot.instance = slot.factory();
        if (!slot.instance) {
            Log::ErrorFormat("Asset '{0}' could not be made.", path);
            return nullptr;
        }
        if (slot.instance->name.empty()) slot.instance->name = NameOf(path);
        // Stored and recorded before OnEnable, so a nested load of this path gets this instance.
        // Assets first loaded by OnEnable come later in the order and are disabled earlier.
        LoadOrder().push_back(it->first);
        slot.instance->OnEnable();
    }
    return slot.instance.get();
}

std::vector<DataAsset*> Resources::LoadAllAssets(std::string_view folder) {
    // The paths are copied first because a factory or OnEnable may register more assets during the
    // loads; those aren't added to the result.
    std::vector<std::string> paths;
    for (const auto& [path, slot] : Assets()) {
        if (InFolder(path, folder)) paths.push_back(path);
    }
    std::vector<DataAsset*> found;
    for (const auto& path : paths) {
        if (DataAsset* asset = LoadAsset(path)) found.push_back(asset);
    }
    return found;
}

std::vector<std::string> Resources::TemplatePaths(std::string_view folder) {
    std::vector<std::string> paths;
    for (const auto& [path, source] : Templates()) {
        if (InFolder(path, folder)) paths.push_back(path);
    }
    return paths;
}

void Resources::UnloadAllAssets() {
    // Taken out first, so an asset first loaded by an OnDisable goes on a new list and stays
    // loaded.
    auto order = std::move(LoadOrder());
    LoadOrder().clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto slot = Assets().find(*it);
        if (slot == Assets().end() || !slot->second.instance) continue;
        slot->second.instance->OnDisable();
    }
    // Destroyed only after the whole OnDisable pass, so one asset's OnDisable can still use
    // another.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto slot = Assets().find(*it);
        if (slot != Assets().end()) slot->second.instance.reset();
    }
}

void Resources::ClearRegistry() {
    // Must come before the clears, which would destroy loaded assets without their OnDisable.
    UnloadAllAssets();
    Templates().clear();
    Assets().clear();
}

}  // namespace engine
