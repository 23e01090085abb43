/*
 * Looks assets up by key through weak references, behind one global manager pointer.
 */
#include "core/asset/asset_manager.h"

namespace {

TAssetManager* gInstance = nullptr;

} // namespace

TAssetManager::TAssetManager()
{
    gInstance = this;
}

TAssetManager::~TAssetManager()
{
    // Destroying an older manager must leave a newer one registered.
    if (gInstance == this)
        gInstance = nullptr;
}

TAssetManager* TAssetManager::GetInstance()
{
    return gInstance;
}

void TAssetManager::AddAsset(const str& key, const std::shared_ptr<TAsset>& asset)
{
    mAssets[key] = asset;
}

std::shared_ptr<TAsset> TAssetManager::GetAsset(const str& key)
{
    // After a miss, HasEntry is true for this key.
    return mAssets[key].lock();
}

void TAssetManager::RemoveAsset(const str& key)
{
    mAssets.erase(key);
}
