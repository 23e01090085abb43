#pragma once
// TAssetManager: remembers shared assets by key while anything still holds
// them, so a second request for the same key gets the object already loaded.
// It holds only weak references and never keeps an asset alive; an entry
// whose asset is gone merely expires and stays until the key is stored again
// or removed.
//
// The platform creates the one manager at start-up and deletes it at
// shut-down. The newest manager is the instance until it is destroyed, after
// which GetInstance is null: an asset that outlives the manager (a texture
// still held at tear-down) must check for that before it calls RemoveAsset.
//
// The usual pattern of an asset class:
//     auto texture = manager->GetAssetAs<TTexture>(key);
//     if (!texture) { texture = load...; manager->AddAsset(key, texture); }

#include "core/asset/asset.h"
#include "core/base/str.h"

#include <map>
#include <memory>

class TAssetManager {
public:
    TAssetManager();
    TAssetManager(const TAssetManager&) = delete;
    TAssetManager& operator=(const TAssetManager&) = delete;
    virtual ~TAssetManager();

    static TAssetManager* GetInstance();

    // Stores a weak reference, replacing whatever the key held.
    void AddAsset(const str& key, const std::shared_ptr<TAsset>& asset);
    // The asset under the key while it lives, else empty. Keys compare case
    // sensitively. An unknown key is entered with an empty reference.
    std::shared_ptr<TAsset> GetAsset(const str& key);
    // GetAsset, then the class check: empty when the asset is of another class.
    template <class T>
    std::shared_ptr<T> GetAssetAs(const str& key);
    void RemoveAsset(const str& key);

    // Whether the key has an entry, live or expired.
    bool HasEntry(const str& key) const { return mAssets.count(key) != 0; }

private:
    std::map<str, std::weak_ptr<TAsset>> mAssets;
};

template <class T>
std::shared_ptr<T> TAssetManager::GetAssetAs(const str& key)
{
    std::shared_ptr<TAsset> asset = GetAsset(key);
    if (!asset || !asset->IsKindOf(T::ClassId()))
        return nullptr;
    return std::static_pointer_cast<T>(asset);
}
