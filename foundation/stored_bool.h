#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/event.h"

namespace detail {
// A flag kept in the stored preferences as an int: only 1 reads as true.
struct StoredFlag {
    std::string key;
    engine::Event<> OnTrue;
    engine::Event<> OnFalse;

    bool Value() const;
    void SetValue(bool value) const;
    // Raises OnTrue or OnFalse for the stored value.
    void Check();
};
}  // namespace detail

class StoredBool : public engine::Component, public detail::StoredFlag {};

class StoredBoolAsset : public engine::DataAsset, public detail::StoredFlag {};
