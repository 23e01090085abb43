/*
 * Sorts a window's children into layers as they are adopted and shows a layer by switching the
 * enabled flag on its children. The layer current at adoption decides where a child is recorded,
 * so the caller picks the layer first and adds its children afterwards. The lists hold plain
 * pointers, which OrphanChild must clear whenever a child leaves the tree.
 */
#include "core/window/layered_window.h"

#include "core/base/debug.h"
#include "core/window/window_manager.h"

#include <algorithm>

TLayeredWindow::TLayeredWindow(unsigned layerCount) : mLayers(layerCount)
{
}

TLayeredWindow::~TLayeredWindow() = default;

TClassId TLayeredWindow::ClassId()
{
    static const TClassId id = KxClassIdOf(&TLayeredWindow::ClassId);
    return id;
}

bool TLayeredWindow::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

bool TLayeredWindow::AdoptChild(TWindow* child, bool callNewParent)
{
    if (!TWindow::AdoptChild(child, callNewParent))
        return false;
    for (size_t layer = 0; layer < mLayers.size(); ++layer) {
        if (mCurrentLayer == -1 || size_t(mCurrentLayer) == layer)
            mLayers[layer].insert(mLayers[layer].begin(), child);
    }
    return true;
}

void TLayeredWindow::OrphanChild(TWindow* child)
{
    TWindow::OrphanChild(child);
    // Every entry goes, not only the first: a child adopted twice into one
    // layer would otherwise stay listed after it was deleted.
    for (std::vector<TWindow*>& layer : mLayers)
        layer.erase(std::remove(layer.begin(), layer.end(), child), layer.end());
}

void TLayeredWindow::SetCurrentLayer(int layer)
{
    if (layer == mCurrentLayer)
        return;
    // The cast to int matters: against an unsigned size, -1 would turn into a huge number and be
    // refused.
    if (layer < -1 || layer >= int(mLayers.size())) {
        WriteDbg("ERROR: SetCurrentLayer: \"%s\" has no layer %d (it has %u)", GetName().c_str(), layer,
                 GetLayerCount());
        return;
    }
    mCurrentLayer = layer;
    // Clearing every child first lets one recorded in several layers end up enabled, whichever
    // layer was shown before.
    for (TWindow* child : GetChildren())
        child->SetFlags(child->GetFlags() & ~unsigned(kFlagEnabled));
    // With no layers, -1 still gets here, and mLayers[0] would not exist.
    if (!mLayers.empty()) {
        for (TWindow* child : mLayers[layer == -1 ? 0 : size_t(layer)])
            child->SetFlags(child->GetFlags() | kFlagEnabled);
    }
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
}

bool TLayeredWindow::InLayer(const TWindow* child, unsigned layer) const
{
    if (layer >= mLayers.size())
        return false;
    const std::vector<TWindow*>& list = mLayers[layer];
    return std::find(list.begin(), list.end(), child) != list.end();
}
