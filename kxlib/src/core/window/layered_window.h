#pragma once
// TLayeredWindow: a window that shows one layer of its children at a time.
// Each child is recorded in one or more layers when it is adopted; choosing
// a layer enables the children recorded in it and disables every other
// child. Buttons are layered windows whose layers are their looks.
//
// The layer lists do not own the children: the window tree does, as for
// every window. While the current layer is -1, children adopted go to every
// layer (a button's label shows in every state).

#include "core/window/window.h"

#include <vector>

class TLayeredWindow : public TWindow {
public:
    explicit TLayeredWindow(unsigned layerCount);
    ~TLayeredWindow() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TLayeredWindow"; }
    bool IsKindOf(TClassId id) const override;

    // Records the adopted child in the current layer (in every layer at -1).
    bool AdoptChild(TWindow* child, bool callNewParent) override;
    void OrphanChild(TWindow* child) override;

    // Shows only the children of the layer (layer 0 for -1, which also sends
    // later children to every layer). A layer the window does not have is
    // refused with a logged line.
    void SetCurrentLayer(int layer);
    int GetCurrentLayer() const { return mCurrentLayer; }
    unsigned GetLayerCount() const { return unsigned(mLayers.size()); }
    // Whether the child is recorded in the layer.
    bool InLayer(const TWindow* child, unsigned layer) const;

private:
    int mCurrentLayer = 0;
    // Newest first, as adopted.
    std::vector<std::vector<TWindow*>> mLayers;
};
