/*
 * Shows a full-screen placeholder ad built in code, with a title, a countdown and a close button.
 * Open stores the spec before calling Build, which reads its texts. Update then runs the time
 * down, and Close, reached from the button or from autoPlay at the end, destroys the object and
 * reports the outcome through onClosed.
 */
#include "engine/ads/ad_placeholder.h"

#include <cmath>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ads {

namespace {
// Over every canvas the game makes, its loading screen included.
constexpr int kSortingOrder = 30000;

RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Text& MakeText(Transform& parent, const std::string& name, Vector2 anchor, const std::string& text,
               int size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor({0.92f, 0.95f, 1.0f, 1.0f});
    // Labels let clicks through, so the text on the close button does not block the button beneath
    // it.
    label.SetRaycastTarget(false);
    Place(object, anchor, anchor, {1000.0f, 80.0f});
    return label;
}
}  // namespace

AdPlaceholder& AdPlaceholder::Open(Spec spec) {
    GameObject& root = GameObject::Create("Ad Placeholder");
    // Keeps the ad on screen when the game loads another scene.
    DontDestroyOnLoad(root);
    auto& placeholder = root.AddComponent<AdPlaceholder>();
    placeholder.spec_ = std::move(spec);
    // A negative duration counts as 0.
    placeholder.remaining_ = std::max(0.0f, placeholder.spec_.seconds);
    placeholder.Build();
    return placeholder;
}

void AdPlaceholder::Build() {
    auto& canvas = gameObject().AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(kSortingOrder);

    GameObject& backdrop = GameObject::Create("Backdrop", &transform());
    backdrop.AddComponent<Image>().SetColor({0.02f, 0.02f, 0.05f, 0.97f});
    // Anchors in opposite corners with no size of their own stretch the backdrop over the whole
    // canvas.
    Place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    MakeText(backdrop.transform(), "Title", {0.5f, 0.62f}, spec_.title, 48);
    countdown_ = &MakeText(backdrop.transform(), "Countdown", {0.5f, 0.48f}, {}, 36);

    GameObject& close = GameObject::Create("Close", &backdrop.transform());
    close.AddComponent<Image>().SetColor({0.85f, 0.88f, 0.95f, 1.0f});
    Place(close, {0.94f, 0.9f}, {0.94f, 0.9f}, {120.0f, 64.0f});
    Text& label = MakeText(close.transform(), "Label", {0.5f, 0.5f}, "Close", 28);
    label.SetColor({0.05f, 0.05f, 0.1f, 1.0f});
    Place(label.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {120.0f, 64.0f});
    close.AddComponent<Button>().onClick.AddListener([self = Ref<AdPlaceholder>(this)] {
        if (self) self->Close();
    });
    ShowCountdown();
}

void AdPlaceholder::ShowCountdown() {
    Text* text = countdown_.Get();
    if (!text) return;
    if (!completed()) {
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 is not shown while time
        // remains.
        const int seconds = static_cast<int>(std::ceil(remaining_));
        text->SetText(spec_.rewarded ? Format("Reward in {0} s", seconds) : Format("{0} s", seconds));
    } else {
        text->SetText(spec_.rewarded ? "Reward earned" : "");
    }
}

void AdPlaceholder::Update() {
    if (closed_ || completed()) return;
    // Unscaled time keeps the countdown running while the game's own time is slowed or stopped.
    remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
    ShowCountdown();
    if (completed() && spec_.autoPlay) Close();
}

// Runs once, however often it is asked for. The callback and the result are moved into locals
// before Destroy, so the final call does not depend on this object, and a callback that leads back
// here finds closed_ already set.
void AdPlaceholder::Close() {
    if (closed_) return;
    closed_ = true;
    auto onClosed = std::move(spec_.onClosed);
    const bool done = completed();
    Destroy(gameObject());
    if (onClosed) onClosed(done);
}

}  // namespace engine::ads
