#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Zorv::Mechanics::Scores {
class Score;
}
namespace Zorv::Mechanics::Teams {
class Team;
}
namespace Zorv::UI {
class BigNotification;
}

namespace Zorv::Mechanics::VirusCarrier {

class Virus;
class VirusHost;

// The virus carrier's big notices: a team's point (held longer when it takes the lead by
// one), the virus picked up, and the attacking virus lost, each in the colour of its team.
class VCNotifications : public engine::Component {
public:
    static constexpr float kLeadShowTime = 1.0f;  // in and out
    static constexpr float kLeadStayTime = 2.0f;

    engine::Ref<Scores::Score> score1;
    engine::Ref<Scores::Score> score2;
    engine::Color color1 = engine::Color::white();
    engine::Color color2 = engine::Color::white();
    std::string firstWinsPhrase;
    std::string secondWinsPhrase;
    std::string infectedPhrase;
    std::string virusLostPhrase;
    std::string virusPickedUpPhrase;
    engine::Ref<Zorv::UI::BigNotification> bigNotification;
    engine::Ref<Mechanics::Teams::Team> team1;
    engine::Ref<Mechanics::Teams::Team> team2;
    engine::Ref<Virus> attackingVirus;

    void CheckScoreFirst(int score);
    void CheckScoreSecond(int score);
    void VirusLost(VirusHost* host);
    void VirusPickedUp(VirusHost* host);
    // color1 for a host of team1, else color2.
    engine::Color TeamColor(const VirusHost* host) const;

    // Listens to both scores.
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckScore(const Scores::Score* own, const Scores::Score* other, const std::string& leadPhrase,
                    engine::Color color);

    engine::Ref<Scores::Score> heard1;
    engine::Ref<Scores::Score> heard2;
};

}  // namespace Zorv::Mechanics::VirusCarrier
