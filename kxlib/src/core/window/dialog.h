#pragma once
// TDialog: the modal window of a dialog opened from native code
// (TWindowManager::DisplayDialog). Once pushed, it hands its body and title
// texts to the window script as gDialogTable.body and gDialogTable.title,
// runs its Lua script, which builds the dialog's windows inside it, and
// gives the script a command that waits until the dialog closes: the
// script's coroutine then stays in the dialog while it is open.
//
// A message whose name begins with "http=" (a button named so) opens the
// rest of the name as a web address through the system's URL opener.

#include "core/window/modal_window.h"

class TWindowScript;

class TDialog : public TModalWindow {
public:
    TDialog(str script, str body, str title);
    ~TDialog() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TDialog"; }
    bool IsKindOf(TClassId id) const override;

    bool OnNewParent() override;
    bool OnMessage(TMessage* message) override;

    str GetScriptFile() const { return mScript; }
    str GetBody() const { return mBody; }
    str GetTitle() const { return mTitle; }

private:
    void StartCloseWait(TWindowScript* script);

    str mScript;
    str mBody;
    str mTitle;
};
