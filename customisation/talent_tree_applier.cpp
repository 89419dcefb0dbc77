/*
 * Applies the linked tree's bought steps to the linked microbe at start, provided both are still
 * there.
 */
#include "customisation/talent_tree_applier.h"

#include "customisation/talent_tree.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Talents {

void TalentTreeApplier::Start() {
    Microbe* target = microbe.Get();
    TalentTree* tree = talentTree.Get();
    if (target && tree) tree->Apply(*target);
}

}  // namespace Zorv::Microbes::Talents
