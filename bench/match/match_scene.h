#pragma once

#include <vector>

#include "content/play_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class MicrobeMotion;

namespace Zorv::Microbes {
class Microbe;
}

namespace bench {

inline constexpr float kFixedStep = 0.02f;  // the runtime's default; one match frame is one step

// How fast a match's swimmers go round their homes, radians a second: one team each way, so
// neighbours of the two teams meet and part again twice a round.
inline constexpr float kSwimTurnRate = 0.5f;
// Fixed steps in one round: after them every swimmer is back where its plan began. How much of
// a match is in contact swings widely within a round, so stretches that are compared (one N
// against another) are timed over whole rounds.
inline constexpr int kSwimRoundSteps =
    static_cast<int>(2.0f * engine::Mathf::PI / kSwimTurnRate / kFixedStep) + 1;

// Where a swimmer heads: a point circling its home, so a crowd stays spread out while
// neighbours' circles overlap and they keep bumping into each other.
struct SwimPlan {
    engine::Vector2 home;
    float phase = 0.0f;              // radians
    float turnRate = kSwimTurnRate;  // radians a second, signed
    float orbitRadius = 3.0f;

    engine::Vector2 Target(double time) const;
    // Toward the target from position, unit length (along x when on it).
    engine::Vector2 Heading(engine::Vector2 position, double time) const;
};

// Steers its microbe along a plan every fixed step, at full thrust, as a controller would.
class Swimmer : public engine::Component {
public:
    engine::Ref<MicrobeMotion> motion;
    SwimPlan plan;

    void FixedUpdate() override;
};

// One microbe of a match, built the way the Play scene builds its enemies.
struct MatchMember {
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    SwimPlan plan;
    int team = 0;
};

// N microbes from the content builders (enemy bodies, skins from the enemy collection),
// split in two teams placed alternately so that every microbe has rivals next to it (or in
// none, each the rival of all, as Play's enemies are), swimming in a round walled arena whose
// size keeps the crowd's density whatever N is.
// Builds into the current runtime; content::RegisterAll must have run.
class MatchScene {
public:
    struct Options {
        int microbes = 20;
        float areaPerMicrobe = 16.0f;  // world units squared of arena for each microbe
        // Nobody dies, so the frame stays the same however long it runs; hits still land.
        float hp = 1e7f;
        int sideBones = 0;  // 0: the enemy data's
        bool teams = true;
    };

    explicit MatchScene(const Options& options);

    // More microbes at the given homes (e.g. into a scene loaded from the registry),
    // alternating between two new teams, or in none.
    static std::vector<MatchMember> AddMicrobes(const content::PlaySpec& spec,
                                                const std::vector<engine::Vector2>& homes, float hp,
                                                float orbitRadius = 3.0f, bool teams = true);

    float arenaRadius() const { return arenaRadius_; }
    const std::vector<MatchMember>& members() const { return members_; }

private:
    float arenaRadius_ = 0.0f;
    std::vector<MatchMember> members_;
};

// Homes spread evenly over a disc (a sunflower spiral): the same every run.
std::vector<engine::Vector2> SpreadOverDisc(int count, float radius);

}  // namespace bench
