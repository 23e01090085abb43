/*
 * Paints the background of the root screen, and only while no other modal window is on top of it.
 */
#include "core/window/screen.h"

#include "core/window/window_manager.h"
#include "core/window/window_services.h"

TScreen::TScreen()
{
    mFlags |= kFlagCacheable | kFlagOpaque;
}

TClassId TScreen::ClassId()
{
    static const TClassId id = KxClassIdOf(&TScreen::ClassId);
    return id;
}

bool TScreen::IsKindOf(TClassId id) const
{
    return id == ClassId() || TModalWindow::IsKindOf(id);
}

void TScreen::Draw()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || manager->GetTopModalWindow() != this)
        return;
    TWindowRenderer* renderer = manager->GetRenderer();
    TRect viewport;
    renderer->GetViewport(&viewport);
    // The fill starts at 0, 0 and takes only the viewport's size: one from 100 to 740 is filled
    // from 0 to 640.
    renderer->FillRect(TURect(0, 0, unsigned(viewport.right - viewport.left), unsigned(viewport.bottom - viewport.top)),
                       mClearColor);
}
