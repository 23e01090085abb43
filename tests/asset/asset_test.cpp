/*
 * Checks how the asset manager caches shared assets by name and how an asset's class is told at
 * run time. The fake classes carry nothing but their identity, so a lookup can match by name and
 * still fail by type. Reference counts show who owns an asset: the manager is expected to add
 * none. Each AssetManager case builds its own manager as a local, because GetInstance follows that
 * object's lifetime.
 */
#include "core/asset/asset_manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A stand-in for a loaded resource, the way a texture derives from TAsset.
class TFakeImage : public TAsset {
public:
    static TClassId ClassId() { return KxClassIdOf(&TFakeImage::ClassId); }
    const char* GetTypeName() const override { return "TFakeImage"; }
    // Falls back to the base class, so an image also answers to TAsset's id.
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
};

// Never instantiated: it only supplies a class id that an image must not match.
class TFakeSound : public TAsset {
public:
    static TClassId ClassId() { return KxClassIdOf(&TFakeSound::ClassId); }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
};

TEST(Asset, ClassIdentity)
{
    // Held by a shared_ptr because shared_from_this needs an existing owner.
    auto image = std::make_shared<TFakeImage>();
    TAsset base;
    EXPECT_STREQ("TAsset", base.GetTypeName());
    EXPECT_STREQ("TFakeImage", image->GetTypeName());
    EXPECT_TRUE(image->IsKindOf(TAsset::ClassId()));
    EXPECT_TRUE(image->IsKindOf(TFakeImage::ClassId()));
    EXPECT_FALSE(image->IsKindOf(TFakeSound::ClassId()));
    EXPECT_FALSE(base.IsKindOf(TFakeImage::ClassId()));
    // An asset can hand out a pointer that shares the existing ownership.
    std::shared_ptr<TAsset> self = image->shared_from_this();
    EXPECT_EQ(2, image.use_count());
}

TEST(AssetManager, CachesWhileHeldAndExpiresAfter)
{
    TAssetManager manager;
    auto image = std::make_shared<TFakeImage>();
    manager.AddAsset("images/a.png", image);
    EXPECT_EQ(1, image.use_count()) << "the cache must not hold a strong reference";
    EXPECT_EQ(image, manager.GetAsset("images/a.png"));
    EXPECT_EQ(nullptr, manager.GetAsset("IMAGES/A.PNG")) << "keys are case sensitive";

    // Drops the only strong reference, as the pointers returned by the lookups above were
    // temporaries.
    image.reset();
    EXPECT_EQ(nullptr, manager.GetAsset("images/a.png"));
    EXPECT_TRUE(manager.HasEntry("images/a.png")) << "an expired entry stays";

    auto again = std::make_shared<TFakeImage>();
    // Adding under the name of an expired entry makes it usable again.
    manager.AddAsset("images/a.png", again);
    EXPECT_EQ(again, manager.GetAsset("images/a.png"));
}

TEST(AssetManager, EntriesAddReplaceRemove)
{
    TAssetManager manager;
    EXPECT_EQ(nullptr, manager.GetAsset("unknown"));
    EXPECT_TRUE(manager.HasEntry("unknown")) << "a lookup enters an empty entry";

    auto first = std::make_shared<TFakeImage>();
    auto second = std::make_shared<TFakeImage>();
    manager.AddAsset("k", first);
    manager.AddAsset("k", second);
    EXPECT_EQ(second, manager.GetAsset("k"));

    // Removing a name that has no entry must do no harm.
    manager.RemoveAsset("never stored");
    manager.RemoveAsset("k");
    EXPECT_FALSE(manager.HasEntry("k"));
    EXPECT_EQ(1, second.use_count()) << "removing the entry leaves the asset alone";
}

TEST(AssetManager, TypedLookupChecksTheClass)
{
    TAssetManager manager;
    auto image = std::make_shared<TFakeImage>();
    manager.AddAsset("x", image);
    EXPECT_EQ(image, manager.GetAssetAs<TFakeImage>("x"));
    // A class mismatch gives null just as a missing name does, so null alone does not tell the two
    // apart.
    EXPECT_EQ(nullptr, manager.GetAssetAs<TFakeSound>("x"));
    EXPECT_EQ(nullptr, manager.GetAssetAs<TFakeImage>("missing"));
}

TEST(AssetManager, InstanceLivesWithTheManager)
{
    // Holds only while no other manager is alive, so a manager left over from another case would
    // fail it.
    EXPECT_EQ(nullptr, TAssetManager::GetInstance());
    std::shared_ptr<TAsset> survivor = std::make_shared<TFakeImage>();
    {
        TAssetManager manager;
        EXPECT_EQ(&manager, TAssetManager::GetInstance());
        manager.AddAsset("kept", survivor);
    }
    // What an asset that outlives the manager sees from its destructor.
    EXPECT_EQ(nullptr, TAssetManager::GetInstance());
    // The manager's end must leave the test's own reference as the only one.
    EXPECT_EQ(1, survivor.use_count());
}

} // namespace
