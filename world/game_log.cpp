/*
 * Runs each kill line as its own coroutine: TrackKill starts LineLife, which creates the line,
 * grows it, waits, shrinks it and destroys it.
 */
#include "world/game_log.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "microbe/injurable.h"

namespace UI::Logs {

engine::Ref<GameLog> GameLog::instance;

void LogMessage::Init(std::vector<std::string> args) {
    SetArguments(std::move(args));
}

void GameLog::Awake() {
    // A destroyed feed leaves the reference empty, so a later one can take its place.
    if (instance && instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
}

void GameLog::TrackKill(Zorv::Mechanics::Injurable* injurable) {
    if (!injurable || !killMessageOriginal.valid()) return;
    // The name is copied now, so the line does not need the body to outlive this call.
    StartCoroutine(LineLife({injurable->gameObject().name}));
}

engine::Routine GameLog::LineLife(std::vector<std::string> args) {
    engine::Transform* place = parent ? parent.Get() : &transform();
    engine::GameObject& object = engine::Instantiate(killMessageOriginal, place);
    engine::Ref<engine::GameObject> line(&object);
    if (auto* message = object.GetComponent<LogMessage>()) message->Init(std::move(args));
    object.transform().SetAsFirstSibling();
    object.transform().SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
    engine::DOScale(object.transform(), 1.0f, birthDuration);
    // With the default times the shrinking starts after 3.5 s and the line goes at 4.5 s.
    co_await engine::WaitForSeconds(birthDuration + lifeTime);
    // The line may be destroyed during a wait, so it is checked through the Ref after each one.
    if (!line) co_return;
    engine::DOScale(line->transform(), 0.0f, deathDuration);
    co_await engine::WaitForSeconds(deathDuration);
    if (line) engine::Destroy(line.Get());
}

}  // namespace UI::Logs
