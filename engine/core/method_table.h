#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/time/routine.h"

namespace engine {

class Component;

// The methods a component type exposes by name: plain methods for timers and
// "call by name", and routine methods for StartCoroutine by name.
class MethodTable {
public:
    using Method = std::function<void(Component&)>;
    using RoutineMethod = std::function<Routine(Component&)>;

    template <class T>
    struct Entry {
        std::string name;
        void (T::*method)() = nullptr;
        Routine (T::*routine)() = nullptr;
        Entry(std::string n, void (T::*m)()) : name(std::move(n)), method(m) {}
        Entry(std::string n, Routine (T::*r)()) : name(std::move(n)), routine(r) {}
    };

    template <class T>
    static MethodTable Of(std::initializer_list<Entry<T>> entries, const MethodTable* base = nullptr) {
        MethodTable table;
        if (base) table = *base;
        for (const auto& e : entries) {
            if (e.method) {
                auto m = e.method;
                table.methods_[e.name] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
            } else {
                auto r = e.routine;
                table.routines_[e.name] = [r](Component& c) { return (static_cast<T&>(c).*r)(); };
            }
        }
        return table;
    }

    const Method* FindMethod(std::string_view name) const {
        auto it = methods_.find(std::string(name));
        return it == methods_.end() ? nullptr : &it->second;
    }
    const RoutineMethod* FindRoutine(std::string_view name) const {
        auto it = routines_.find(std::string(name));
        return it == routines_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Method> methods_;
    std::unordered_map<std::string, RoutineMethod> routines_;
};

// Calls a component's method by name; false (and a log line) when it has none.
bool CallMethodByName(Component& component, std::string_view method);

}  // namespace engine
