#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class Food;
class MicrobeMotion;
struct BoneDistance;

namespace Zorv::Microbes {
class Microbe;
}

// A microbe's mouth: a trigger on the body that eats the food it touches. The food is
// activated for the microbe and swallowed: taken into the body and pulled to its centre
// while the side bones nearest to it reach out for it and back.
class Catch : public engine::Component {
public:
    engine::Ref<MicrobeMotion> motion;
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    float catchTime = 0.25f;  // seconds the bones reach out
    float catchBack = 0.75f;  // seconds they and the food take to come back in
    int numberOfNearestBones = 3;
    bool disable = false;
    std::vector<std::string> ignoreTags;  // food of these kinds is left alone
    engine::Event<> OnCatch;

    // A three-way comparison of the distances: 1 when the first is greater, -1 when it is
    // smaller, 0 when they are equal.
    static int BoneDistanceComparison(const BoneDistance& first, const BoneDistance& second);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool Ignores(const Food& food) const;
    void Swallow(Food& food, MicrobeMotion* body);
};
