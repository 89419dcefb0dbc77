#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Extensions {

class INumberFieldTarget;

// The int, float and nested-object fields that a type lets number field changers reach
// by name. Each type lists its own; there is no general reflection.
class NumberFieldTable {
public:
    struct Field {
        enum class Kind { Int, Float, Member };
        Kind kind = Kind::Float;
        std::function<float(INumberFieldTarget&)> read;
        std::function<void(INumberFieldTarget&, float)> write;  // an int field truncates toward zero
        std::function<INumberFieldTarget*(INumberFieldTarget&)> member;
    };

    template <class T>
    struct Entry {
        std::string name;
        Field field;

        Entry(std::string n, int T::*f) : name(std::move(n)) {
            field.kind = Field::Kind::Int;
            field.read = [f](INumberFieldTarget& t) { return static_cast<float>(Self(t).*f); };
            field.write = [f](INumberFieldTarget& t, float v) { Self(t).*f = TruncateToInt(v); };
        }
        Entry(std::string n, float T::*f) : name(std::move(n)) {
            field.kind = Field::Kind::Float;
            field.read = [f](INumberFieldTarget& t) { return Self(t).*f; };
            field.write = [f](INumberFieldTarget& t, float v) { Self(t).*f = v; };
        }
        // A nested record that lists its own fields.
        template <std::derived_from<INumberFieldTarget> M>
        Entry(std::string n, M T::*f) : name(std::move(n)) {
            field.kind = Field::Kind::Member;
            field.member = [f](INumberFieldTarget& t) -> INumberFieldTarget* { return &(Self(t).*f); };
        }
        // An object reached some other way (a reference that may be empty: return null).
        Entry(std::string n, INumberFieldTarget* (*get)(T&)) : name(std::move(n)) {
            field.kind = Field::Kind::Member;
            field.member = [get](INumberFieldTarget& t) { return get(Self(t)); };
        }

    private:
        static T& Self(INumberFieldTarget& t) { return static_cast<T&>(t); }
    };

    template <class T>
    static NumberFieldTable Of(std::initializer_list<Entry<T>> entries) {
        NumberFieldTable table;
        for (const auto& e : entries) table.fields_[e.name] = e.field;
        return table;
    }

    const Field* Find(std::string_view name) const {
        auto it = fields_.find(std::string(name));
        return it == fields_.end() ? nullptr : &it->second;
    }

    // Toward zero, held inside the int range (not-a-number gives 0).
    static int TruncateToInt(float value);

private:
    std::unordered_map<std::string, Field> fields_;
};

// Something whose numeric fields number field changers may change by name.
class INumberFieldTarget {
public:
    virtual ~INumberFieldTarget() = default;
    virtual const NumberFieldTable& NumberFields() const = 0;
};

enum class NumberFieldValueAction { Add = 0, Multiply = 1, Set = 2, GetMember = 3 };

// A data-driven edit of a numeric field named in data: add to it, multiply it, set it,
// or step into a nested object and let the member changer go on there.
class NumberFieldChanger {
public:
    std::string fieldName;
    NumberFieldValueAction action = NumberFieldValueAction::Add;
    float value = 0.0f;

    // A missing field, a field of the wrong kind or a GetMember without member changes nothing.
    void DoChange(INumberFieldTarget& obj);

    const NumberFieldTable::Field* GetFieldInfo(INumberFieldTarget& obj) const;
    // The named number field's value; none when it is missing or not a number.
    std::optional<float> GetValue(INumberFieldTarget& obj) const;
    // Writes the named number field, truncated toward zero when it holds an int.
    void SetValue(INumberFieldTarget& obj, float newValue) const;
    static std::variant<int, float> ConvertToNumber(float number, bool toInt);

    // The changer that goes on inside the field's object; null when none is set.
    NumberFieldChanger* Member() { return member.empty() ? nullptr : &member[0]; }
    void SetMember(NumberFieldChanger changer);

private:
    float oldValue = 0.0f;
    std::vector<NumberFieldChanger> member;  // at most one
};

}  // namespace Extensions
