/*
 * Runs the changers in list order on one microbe, at start or on request; a null microbe is
 * skipped.
 */
#include "microbe/apply_parameter_changers.h"

#include "microbe/microbe.h"

void ApplyParameterChangers::Start() {
    if (applyOnStart) Apply();
}

void ApplyParameterChangers::Apply() {
    Apply(microbe.Get());
}

void ApplyParameterChangers::Apply(Zorv::Microbes::Microbe* target) {
    if (!target) return;
    for (auto& changer : parameterChangers) changer.Do(*target);
}
