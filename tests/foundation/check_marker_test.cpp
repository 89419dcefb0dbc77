/*
 * Builds a small tree of seen and unseen badges over the preference store, changes markers in it,
 * and compares the last signal of each with its state and its stored keys. Listeners write the
 * signals into a map keyed by marker, so a test sees what a badge would show and not only what the
 * marker answers. Stored keys outlive a restart but the scene does not, so BuildScene has to run
 * again after Restart before the marker pointers are used.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/store/preference_store.h"
#include "foundation/check_marker.h"
#include "foundation/check_marker_initializer.h"
#include "tests/support/headless.h"

namespace {

using UI::CheckMarkers::CheckMarker;
using UI::CheckMarkers::CheckMarkerInitializer;

// The badges of a menu: "Shop" over "Items" and "Skins", "Items" over "Jaws"; an
// initializer builds the tree as a scene start does. Each badge's last signal is kept.
class Badges : public testsupport::HeadlessTest {
protected:
    // Parents are made before their children because each marker takes its parent's pointer.
    // Clearing first drops the pointers of an earlier scene.
    void BuildScene() {
        markers_.clear();
        lit_.clear();
        shop_ = &Marker("Shop", nullptr);
        items_ = &Marker("Items", shop_);
        skins_ = &Marker("Skins", shop_);
        jaws_ = &Marker("Jaws", items_);
        auto& initializer = Make("Badges").AddComponent<CheckMarkerInitializer>();
        for (CheckMarker* marker : markers_) initializer.checkMarkers.emplace_back(marker);
        initializer.checkMarkers.emplace_back(nullptr);  // a missing one is skipped
        // Awake is called by hand once the list is full and the listeners are attached, so the
        // first signals already land in lit_.
        initializer.Awake();
    }
    CheckMarker& Marker(const std::string& key, CheckMarker* parent) {
        auto& marker = Make(key).AddComponent<CheckMarker>();
        marker.markerKey = "Badge/" + key;
        marker.parent = parent;
        // "none" tells a marker that never signalled from one that signalled "off", so expecting
        // "off" also proves that a signal came.
        lit_[&marker] = "none";
        marker.OnChecked.AddListener([this, m = &marker] { lit_[m] = "off"; });
        marker.OnUnchecked.AddListener([this, m = &marker] { lit_[m] = "lit"; });
        markers_.push_back(&marker);
        return marker;
    }
    const std::string& Look(CheckMarker* marker) { return lit_[marker]; }

    std::vector<CheckMarker*> markers_;
    std::map<CheckMarker*, std::string> lit_;
    CheckMarker *shop_ = nullptr, *items_ = nullptr, *skins_ = nullptr, *jaws_ = nullptr;
};

TEST_F(Badges, NothingStoredMeansEverythingSeen) {
    BuildScene();
    for (CheckMarker* marker : markers_) {
        EXPECT_TRUE(marker->IsChecked()) << marker->markerKey;
        EXPECT_EQ(Look(marker), "off") << marker->markerKey;
    }
}

TEST_F(Badges, ASeenParentWithAnUnseenChildStaysLitUntilTheChildIsSeen) {
    // The key is set before the scene is built, because the markers take their stored state while
    // it is built.
    engine::PlayerPrefs::SetInt("Badge/Skins_Unchecked", 1);
    BuildScene();
    EXPECT_EQ(Look(skins_), "lit");
    EXPECT_EQ(Look(shop_), "lit") << "seen itself, but a child holds unseen content";
    EXPECT_FALSE(shop_->IsChecked());
    EXPECT_FALSE(shop_->ChildrenChecked());
    EXPECT_EQ(Look(items_), "off") << "a sibling's content is no concern of it";
    skins_->SetIsChecked(true);
    EXPECT_EQ(Look(skins_), "off");
    EXPECT_EQ(Look(shop_), "off");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Badge/Skins_Unchecked")) << "seen content leaves no key";
}

TEST_F(Badges, NewContentOnALeafIsStoredAndLightsEveryAncestor) {
    BuildScene();
    jaws_->UnCheck();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(jaws_->MarkerNotCheckedKey()), 1);
    EXPECT_EQ(jaws_->MarkerNotCheckedKey(), "Badge/Jaws_Unchecked");
    for (CheckMarker* marker : {jaws_, items_, shop_}) EXPECT_EQ(Look(marker), "lit") << marker->markerKey;
    EXPECT_EQ(Look(skins_), "off");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Badge/Items_Unchecked")) << "only the leaf's key is stored";
}

TEST_F(Badges, UnseenContentOutlivesARestartUntilItIsSeen) {
    BuildScene();
    jaws_->UnCheck();
    Restart();
    BuildScene();
    for (CheckMarker* marker : {jaws_, items_, shop_}) EXPECT_EQ(Look(marker), "lit") << marker->markerKey;
    jaws_->SetIsChecked(true);
    Restart();
    BuildScene();
    for (CheckMarker* marker : markers_) EXPECT_EQ(Look(marker), "off") << marker->markerKey;
}

TEST_F(Badges, AParentMarkedUnseenStaysLitWhateverItsChildren) {
    BuildScene();
    // Unlike UnCheck, SetIsChecked(false) writes no key.
    items_->SetIsChecked(false);
    EXPECT_EQ(Look(items_), "lit");
    EXPECT_EQ(Look(shop_), "lit");
    jaws_->SetIsChecked(true);
    EXPECT_EQ(Look(items_), "lit") << "its own content is still unseen";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(items_->MarkerNotCheckedKey()))
        << "marked unseen only in memory: nothing is stored";
}

TEST_F(Badges, ALoopInTheTreeEndsTheWalk) {
    BuildScene();
    // This closes the ring shop, items, jaws, shop in both directions: the parent pointer for the
    // way up, the child link for the way down. A walk that did not stop on meeting a marker again
    // would never return from the calls below.
    shop_->parent = jaws_;
    jaws_->AddChildren(shop_);
    jaws_->UnCheck();
    EXPECT_EQ(Look(shop_), "lit");
    EXPECT_FALSE(shop_->IsChecked());
    jaws_->SetIsChecked(true);
    EXPECT_TRUE(shop_->IsChecked());
    EXPECT_EQ(Look(shop_), "off");
}

}  // namespace
