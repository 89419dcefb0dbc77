/*
 * Builds a dialog from its own stretched object, a blocker image on it and a child panel, and
 * shows or hides all of it through the object's active flag.
 */
#include "engine/ui/dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr Color kBlockerColor{0.0f, 0.0f, 0.0f, 0.6f};
}  // namespace

void Dialog::Awake() {
    RectTransform& own = RectTransform::Of(gameObject());
    own.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    own.SetSizeDelta({0.0f, 0.0f});
    own.SetAnchoredPosition({0.0f, 0.0f});
    // Called for their side effect: both parts exist once Awake is done.
    blocker();
    panel();
}

Image& Dialog::blocker() const {
    if (Image* image = blocker_.Get()) return *image;
    // An image already on the object is adopted with its own colour; only one added here gets the
    // default.
    Image* image = gameObject().GetComponent<Image>();
    if (!image) {
        image = &gameObject().AddComponent<Image>();
        image->SetColor(kBlockerColor);
    }
    blocker_ = image;
    return *image;
}

RectTransform& Dialog::panel() const {
    if (RectTransform* rect = panel_.Get()) return *rect;
    // Unlike blocker(), this does not look for an existing child; without a live reference it
    // creates a new one.
    RectTransform& rect = RectTransform::Of(GameObject::Create("Panel", &transform()));
    panel_ = &rect;
    return rect;
}

bool Dialog::IsShown() const {
    return gameObject().activeSelf();
}

void Dialog::Show() {
    gameObject().SetActive(true);
}

void Dialog::Hide() {
    gameObject().SetActive(false);
}

void Dialog::OnPointerClick(PointerEventData& eventData) {
    // Clicks on the panel bubble up here too; only the blocker's own count.
    if (eventData.rawPointerPress.Get() == &gameObject()) onBlockerClick.Invoke();
}

}  // namespace engine
