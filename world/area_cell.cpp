/*
 * Keeps a running total of presence weight for each key inside one cell and passes each change on
 * to the owning grid, whose map of the same key also spreads it over the neighbours. Exit undoes
 * Enter only when given the same key and weight, so the caller has to remember what it entered.
 */
#include "world/area_cell.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "world/area_grid.h"

namespace Zorv::World::Areas::Grid {

namespace {
constexpr float kOpaqueFilling = 10.0f;
}

void AreaCell::Enter(const std::string& key, int weight) {
    AddToReport(key, weight);
    if (AreaGrid* owner = grid.Get()) owner->Fill(key, x, y, weight);
}

void AreaCell::Exit(const std::string& key, int weight) {
    AddToReport(key, -weight);
    if (AreaGrid* owner = grid.Get()) owner->UnFill(key, x, y, weight);
}

void AreaCell::AddToReport(const std::string& key, int weight) {
    for (auto& entry : presenceReport) {
        if (entry.Key() == key) {
            entry.SetValue(entry.Value() + weight);
            return;
        }
    }
    // A key that is not among the grid's tags gets its entry here, on first use.
    presenceReport.emplace_back(key, weight);
}

engine::Vector2 AreaCell::GetRandomPosition() const {
    const engine::Vector3 centre = transform().position();
    const engine::Vector3 size = transform().localScale();
    const float dx = engine::Random::Range(-size.x / 2.0f, size.x / 2.0f);
    const float dy = engine::Random::Range(-size.y / 2.0f, size.y / 2.0f);
    return {centre.x + dx, centre.y + dy};
}

int AreaCell::Report(const std::string& key) const {
    for (const auto& entry : presenceReport) {
        if (entry.Key() == key) return entry.Value();
    }
    return 0;
}

void AreaCell::ShowFilling(int value) {
    engine::SpriteRenderer* tint = status.Get();
    if (!tint) return;
    // A value of 5 gives an alpha of 0.5; a negative value stays fully transparent.
    tint->SetColor({1.0f, 1.0f, 1.0f, std::clamp(static_cast<float>(value) / kOpaqueFilling, 0.0f, 1.0f)});
}

}  // namespace Zorv::World::Areas::Grid
