/*
 * Turns score changes and virus events into phrases on one big notification, tinted by team. Awake
 * subscribes to both scores, and a change runs CheckScore from the side of the score that changed.
 * VirusLost and VirusPickedUp are handed a host and take the colour from its team. Without a live
 * bigNotification no phrase is shown.
 */
#include "world/vc_notifications.h"

#include "engine/core/game_object.h"
#include "microbe/team.h"
#include "world/big_notification.h"
#include "world/score.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace Zorv::Mechanics::VirusCarrier {

void VCNotifications::Awake() {
    // Remembers which scores were subscribed to, so OnDestroy unsubscribes from these even if
    // score1 or score2 is reassigned in between.
    heard1 = score1;
    heard2 = score2;
    if (Scores::Score* score = heard1.Get())
        score->OnNumber.AddListener(this, &VCNotifications::CheckScoreFirst);
    if (Scores::Score* score = heard2.Get())
        score->OnNumber.AddListener(this, &VCNotifications::CheckScoreSecond);
}

void VCNotifications::OnDestroy() {
    if (Scores::Score* score = heard1.Get())
        score->OnNumber.RemoveListener(this, &VCNotifications::CheckScoreFirst);
    if (Scores::Score* score = heard2.Get())
        score->OnNumber.RemoveListener(this, &VCNotifications::CheckScoreSecond);
}

void VCNotifications::CheckScoreFirst(int) {
    CheckScore(score1.Get(), score2.Get(), firstWinsPhrase, color1);
}

void VCNotifications::CheckScoreSecond(int) {
    CheckScore(score2.Get(), score1.Get(), secondWinsPhrase, color2);
}

void VCNotifications::CheckScore(const Scores::Score* own, const Scores::Score* other,
                                 const std::string& leadPhrase, engine::Color color) {
    Zorv::UI::BigNotification* notification = bigNotification.Get();
    if (!notification || !own || !other) return;
    // Exactly one point ahead counts as taking the lead: 3 against 2 shows leadPhrase, while 3
    // against 3 or 4 against 2 shows infectedPhrase. The subtraction is done in long long so it
    // cannot overflow an int.
    if (static_cast<long long>(own->Number()) - other->Number() == 1) {
        notification->ShowPhrase(leadPhrase, color, kLeadShowTime, kLeadStayTime);
    } else {
        notification->ShowPhrase(infectedPhrase, color);
    }
}

engine::Color VCNotifications::TeamColor(const VirusHost* host) const {
    const auto* instance = host ? host->GetComponent<Mechanics::Teams::TeamInstance>() : nullptr;
    const Mechanics::Teams::Team* team = instance ? instance->Team() : nullptr;
    // The null test comes first so that a host without a team gets color2 even when team1 is
    // unset.
    return team && team == team1.Get() ? color1 : color2;
}

void VCNotifications::VirusLost(VirusHost* host) {
    const Virus* attacking = attackingVirus.Get();
    // Stays silent while attackingVirus still rides a host; with no attackingVirus set, the phrase
    // is shown.
    if (attacking && attacking->Hosted()) return;
    if (Zorv::UI::BigNotification* notification = bigNotification.Get())
        notification->ShowPhrase(virusLostPhrase, TeamColor(host));
}

void VCNotifications::VirusPickedUp(VirusHost* host) {
    if (Zorv::UI::BigNotification* notification = bigNotification.Get())
        notification->ShowPhrase(virusPickedUpPhrase, TeamColor(host));
}

}  // namespace Zorv::Mechanics::VirusCarrier
