/*
 * Checks a registry that pairs assets with integer IDs and can be indexed either way: an ID gives
 * the asset, an asset gives its ID. The fixture fills three entries, and the tests then edit IDs,
 * duplicate entries or delete assets to see how lookups answer. Failed lookups give a null asset
 * or an ID of -1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/instance_manager.h"
#include "foundation/object_info.h"

namespace {

// A registry of three assets under IDs 1, 2, 3.
class Registry : public ::testing::Test {
protected:
    InstanceManager registry;
    std::unique_ptr<ObjectInfo> jaws = std::make_unique<ObjectInfo>();
    std::unique_ptr<ObjectInfo> spike = std::make_unique<ObjectInfo>();
    std::unique_ptr<ObjectInfoImage> shell = std::make_unique<ObjectInfoImage>();

    void SetUp() override {
        for (engine::Object* asset :
             {static_cast<engine::Object*>(jaws.get()), static_cast<engine::Object*>(spike.get()),
              static_cast<engine::Object*>(shell.get())}) {
            // CreateInstance appends an entry that has its ID but no asset yet, so the asset is
            // put into the last entry straight afterwards.
            registry.CreateInstance();
            registry.instances.back().obj = asset;
        }
    }
};

TEST_F(Registry, HandsOutIdsFromOneAndStartsAgainAfterClear) {
    ASSERT_EQ(registry.instances.size(), 3u);
    EXPECT_EQ(registry.instances[0].ID, 1);
    EXPECT_EQ(registry.instances[1].ID, 2);
    EXPECT_EQ(registry.instances[2].ID, 3);
    EXPECT_TRUE(InstanceManager{}.instances.empty()) << "a new registry is empty";
    registry.Clear();
    EXPECT_TRUE(registry.instances.empty());
    // Numbering begins again at 1 after Clear, so an ID kept from before may come to mean a
    // different asset.
    registry.CreateInstance();
    EXPECT_EQ(registry.instances[0].ID, 1);
    EXPECT_FALSE(registry.instances[0].obj) << "a new entry waits for its asset";
}

TEST_F(Registry, LooksUpAssetsByIdAndIdsByAsset) {
    EXPECT_EQ(registry[1], jaws.get());
    EXPECT_EQ(registry[3], shell.get());
    EXPECT_EQ(registry[spike.get()], 2);
    EXPECT_EQ(registry[shell.get()], 3);
}

TEST_F(Registry, UnknownIdsGiveNothing) {
    for (int id : {0, -1, 4, 1000}) EXPECT_EQ(registry[id], nullptr) << "ID " << id;
}

TEST_F(Registry, HandEditedIdsAreFoundAsEdited) {
    // IDs are searched for and not used as positions: 0 and -5 are found once an entry carries
    // them, although the test above gets nothing for 0.
    registry.instances[2].ID = 0;
    registry.instances[1].ID = -5;
    EXPECT_EQ(registry[0], shell.get());
    EXPECT_EQ(registry[-5], spike.get());
}

TEST_F(Registry, DuplicatesAnswerWithTheFirstEntry) {
    registry.instances[2].ID = 1;
    EXPECT_EQ(registry[1], jaws.get()) << "two entries with ID 1: the first in list order";
    // The list now holds jaws twice, in its first and its fourth entry. The search by asset stops
    // at the first, whose ID is 1.
    registry.CreateInstance();
    registry.instances.back().obj = jaws.get();
    EXPECT_EQ(registry[jaws.get()], 1) << "the same asset twice: the first entry's ID";
}

TEST_F(Registry, UnknownAssetGivesMinusOne) {
    ObjectInfo stranger;
    EXPECT_EQ(registry[&stranger], -1);
}

TEST_F(Registry, MissingAssetNeverMatchesAnEntryWithoutAsset) {
    registry.CreateInstance();  // ID 4, no asset
    spike.reset();              // ID 2's asset is gone
    // The entry with ID 4 never had an asset and the one with ID 2 has lost its own, so both hold
    // nothing. A null asset must not be taken as equal to either; the answer is -1 and not 2 or 4.
    // The cast makes the argument an asset pointer, selecting the lookup by asset.
    EXPECT_EQ(registry[static_cast<const engine::Object*>(nullptr)], -1);
    EXPECT_EQ(registry[2], nullptr) << "an entry whose asset is gone resolves to nothing";
    EXPECT_EQ(registry[4], nullptr);
    EXPECT_EQ(registry[shell.get()], 3);
}

}  // namespace
