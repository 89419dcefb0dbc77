/*
 * Awake claims Instance for the first object and keeps it across scene loads; later ones only set
 * BackToMenu.
 */
#include "foundation/singleton.h"

#include "engine/core/runtime.h"

engine::Ref<Singleton> Singleton::Instance;

void Singleton::Awake() {
    if (!Instance) {
        Instance = this;
        BackToMenu = false;
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    BackToMenu = true;
}
