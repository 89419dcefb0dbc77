/*
 * Dresses a microbe in a skin through a coroutine: the look first, then the attachments with a
 * wait before each, then the skills and the OnSkinInitialized signal. The coroutine holds its own
 * shared pointer to the skin, which keeps it alive across the waits. The normal end and Cancel
 * both go through Finish, which destroys this object.
 */
#include "microbe/microbe_async_initializer.h"

#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes {

void MicrobeAsyncInitializer::InitSkin(Microbe& target, std::shared_ptr<Skins::Skin> skin) {
    microbe = &target;
    build = StartCoroutine(Build(std::move(skin)));
}

void MicrobeAsyncInitializer::Cancel() {
    StopCoroutine(build);
    Finish();
}

void MicrobeAsyncInitializer::Finish() {
    if (gameObject().IsDestroying()) return;
    // A later initializer may already hold the microbe's slot, so it is emptied only when it still
    // points here.
    if (Microbe* target = microbe.Get(); target && target->initializer == this) target->initializer.Reset();
    engine::Destroy(&gameObject());
}

engine::Routine MicrobeAsyncInitializer::Build(std::shared_ptr<Skins::Skin> skin) {
    Microbe* target = microbe.Get();
    if (!target || !skin) {
        Finish();
        co_return;
    }
    target->ApplySkinLook(*skin);
    // The old skin's skills go before the waits begin, and the new ones come after the last item.
    target->ClearSkinSkills();
    // A copy: the editor may change the skin's list while the build waits.
    const std::vector<std::shared_ptr<Skins::ItemAttachment>> attachments = skin->itemAttachments;
    for (const auto& attachment : attachments) {
        co_await engine::WaitForSeconds(target->asyncAttachingDelay);
        // The microbe may have died while the build waited.
        target = microbe.Get();
        if (!target) {
            Finish();
            co_return;
        }
        target->Attach(attachment);
    }
    target->ApplySkinSkills(*skin);
    target->OnSkinInitialized.Invoke(target, skin.get());
    Finish();
}

}  // namespace Zorv::Microbes
