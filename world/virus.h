#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Zorv::Mechanics::VirusCarrier {

class VirusHost;

// One virus host.
class VirusHostSignal : public engine::Event<VirusHost*> {};

// A virus of the virus-carrier match. It catches on the first infectable microbe it touches
// and rides on it, its moving object under the host's, until the host lets it go.
class Virus : public engine::Component {
public:
    VirusHostSignal OnHost;
    VirusHostSignal OnUnHost;  // with the host it left
    engine::Ref<engine::Transform> selfTransform;
    std::vector<std::string> targetTags{"Injurable"};

    // The host it rides on; none when free or when the host is gone.
    VirusHost* CurrentHost() const { return currentHost.Get(); }
    void SetCurrentHost(VirusHost* host) { SetHost(host); }
    bool Hosted() const { return hosted && currentHost.IsAlive(); }
    // The virus's moving object: selfTransform, else its own.
    engine::Transform& SelfTransform() const;

    // With a host: rides on it, its object re-parented under the host's where it stands.
    // With none: leaves the host it had and its object stands free where it is.
    void SetHost(VirusHost* host);
    // Asks the host to let it go.
    void FreeHost();
    // Eases the virus onto the host's centre over time seconds, while hosted.
    void MoveInsideHost(float time);

    // A free virus infects a host it touches on a collider of one of the target tags.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<VirusHost> currentHost;
    bool hosted = false;
};

}  // namespace Zorv::Mechanics::VirusCarrier
