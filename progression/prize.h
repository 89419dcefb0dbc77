#pragma once

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Economy {

// A prize of the prize scroller: what it shows, and what claiming it gives.
class Prize {
public:
    Prize(std::shared_ptr<const engine::Sprite> image, std::string name, std::string description);
    virtual ~Prize() = default;

    const std::shared_ptr<const engine::Sprite>& Image() const { return image; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }

    virtual void Claim() {}

private:
    std::shared_ptr<const engine::Sprite> image;
    std::string name;
    std::string description;
};

}  // namespace Economy
