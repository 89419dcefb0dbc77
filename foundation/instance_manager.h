#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"

// An asset and the stable integer that saved data uses for it.
struct IdentifiedInstance {
    int ID = 0;
    engine::Ref<engine::Object> obj;
};

// A registry of small integer IDs (from 1) for one kind of asset: saved skins and
// challenges store these IDs and resolve them back through it. IDs are handed out in
// increasing order and never reused until the registry is cleared.
class InstanceManager : public engine::DataAsset {
public:
    std::vector<IdentifiedInstance> instances;

    // The asset of the first entry with this ID; null when there is none or its asset is gone.
    engine::Object* operator[](int ID) const;
    // The ID of the first entry holding this asset; -1 when none does, and always for a
    // missing asset (an entry whose asset is gone never answers for one).
    int operator[](const engine::Object* obj) const;
    // The ID of the first entry whose live asset is a T that matches; -1 when none is.
    template <class T, class Predicate>
    int FindID(Predicate matches) const {
        for (const auto& instance : instances) {
            const T* asset = dynamic_cast<const T*>(instance.obj.Get());
            if (asset && matches(*asset)) return instance.ID;
        }
        return -1;
    }

    // Appends an entry with the next ID and no asset yet.
    void CreateInstance();
    // Empties the registry and starts the IDs at 1 again.
    void Clear();

private:
    int maxID = 1;
};
