/*
 * Edits number fields by name: each operation looks fieldName up in the target's own table and
 * works through the read, write or member function of the entry found. DoChange walks a chain of
 * changers and a chain of nested objects in step, until a changer does its arithmetic or a step
 * can't be taken.
 */
#include "foundation/number_field_changer.h"

#include <cmath>
#include <limits>

namespace Extensions {

int NumberFieldTable::TruncateToInt(float value) {
    // Both range tests below are false for not-a-number, so without this line it would reach the
    // cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Float to int is undefined outside the int range.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

const NumberFieldTable::Field* NumberFieldChanger::GetFieldInfo(INumberFieldTarget& obj) const {
    return obj.NumberFields().Find(fieldName);
}

std::optional<float> NumberFieldChanger::GetValue(INumberFieldTarget& obj) const {
    const auto* field = GetFieldInfo(obj);
    // A Member entry has no read function, and calling an empty std::function throws.
    if (!field || field->kind == NumberFieldTable::Field::Kind::Member) return std::nullopt;
    return field->read(obj);
}

void NumberFieldChanger::SetValue(INumberFieldTarget& obj, float newValue) const {
    const auto* field = GetFieldInfo(obj);
    if (field && field->kind != NumberFieldTable::Field::Kind::Member) field->write(obj, newValue);
}

std::variant<int, float> NumberFieldChanger::ConvertToNumber(float number, bool toInt) {
    if (toInt) return NumberFieldTable::TruncateToInt(number);
    return number;
}

void NumberFieldChanger::SetMember(NumberFieldChanger changer) {
    member.clear();
    member.push_back(std::move(changer));
}

// For example, a GetMember changer on "stats" whose member multiplies "speed" by 2 steps into the
// stats object, reads 3 and writes 6. The outer object's other fields are left alone.
void NumberFieldChanger::DoChange(INumberFieldTarget& obj) {
    using Kind = NumberFieldTable::Field::Kind;
    INumberFieldTarget* target = &obj;
    NumberFieldChanger* changer = this;
    while (target && changer) {
        const auto* field = changer->GetFieldInfo(*target);
        if (!field) return;
        if (changer->action == NumberFieldValueAction::GetMember) {
            if (field->kind != Kind::Member) return;
            // This may be null for an empty reference, and Member() may be null too; the loop
            // condition then ends the walk with nothing written.
            target = field->member(*target);
            changer = changer->Member();
            continue;
        }
        if (field->kind == Kind::Member) return;
        // Int fields are worked on as floats and cut back only by write: 5 times 0.5 is 2.5,
        // stored as 2.
        float current = field->read(*target);
        changer->oldValue = current;
        switch (changer->action) {
            case NumberFieldValueAction::Add:
                field->write(*target, current + changer->value);
                break;
            case NumberFieldValueAction::Multiply:
                field->write(*target, current * changer->value);
                break;
            case NumberFieldValueAction::Set:
                field->write(*target, changer->value);
                break;
            default:
                break;
        }
        return;
    }
}

}  // namespace Extensions
