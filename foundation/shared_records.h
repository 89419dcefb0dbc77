#pragma once

#include <utility>

#include "engine/core/math.h"

// A pair whose key is fixed once made and whose value may change.
template <class TKey, class TValue>
class EditableKeyValuePair {
public:
    EditableKeyValuePair(TKey key_, TValue value_) : key(std::move(key_)), value(std::move(value_)) {}

    const TKey& Key() const { return key; }
    const TValue& Value() const { return value; }
    TValue& Value() { return value; }
    void SetValue(TValue newValue) { value = std::move(newValue); }

private:
    TKey key;
    TValue value;
};

// A 2D point with a number attached (an outline point and its turn angle, say).
struct Vector2Float {
    engine::Vector2 vec;
    float value = 0.0f;
};
