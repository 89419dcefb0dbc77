/*
 * Looks entries up in both directions by walking the list, and numbers new entries from a counter
 * that only Clear resets.
 */
#include "foundation/instance_manager.h"

engine::Object* InstanceManager::operator[](int ID) const {
    for (const auto& instance : instances) {
        if (instance.ID == ID) return instance.obj.Get();
    }
    return nullptr;
}

int InstanceManager::operator[](const engine::Object* obj) const {
    if (!obj) return -1;
    // Assets match by address, not by content.
    return FindID<engine::Object>([obj](const engine::Object& asset) { return &asset == obj; });
}

void InstanceManager::CreateInstance() {
    instances.push_back({maxID++, {}});
}

void InstanceManager::Clear() {
    instances.clear();
    maxID = 1;
}
