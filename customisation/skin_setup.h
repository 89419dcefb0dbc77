#pragma once

#include <memory>

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Skins {

// A part of a skin (or a group of parts, or the whole skin) that can be put onto a microbe,
// snapshotted and restored. Parts travel by reference, so they always live in a shared_ptr.
class ISkinSetup : public std::enable_shared_from_this<ISkinSetup> {
public:
    virtual ~ISkinSetup() = default;

    virtual void ApplyTo(Microbe& microbe) = 0;
    // A new, independent copy.
    virtual std::shared_ptr<ISkinSetup> Clone() const = 0;
    // Copies the values of a part of the same class; std::bad_cast for any other class.
    virtual void Set(const ISkinSetup& skinSetup) = 0;
};

// A clone with its own type.
template <class T>
std::shared_ptr<T> CloneOf(const T& part) {
    return std::static_pointer_cast<T>(part.Clone());
}

}  // namespace Zorv::Microbes::Skins
