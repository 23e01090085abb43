#pragma once
// What the window layer asks of the engine's widgets (buttons, texts, text
// fields, images, layered windows, dialogs, the cross-sell window) without
// knowing their classes: the script's window API and the modal window's
// Enter key reach them through these calls, in this one place.
//
// Each call answers for a window that is not of the kind it asks about as if
// nothing were there: false, or no change.

#include "core/base/classid.h"
#include "core/base/str.h"

class TLuaFunction;
class TModalWindow;
class TWindow;

namespace kxwidget {

// The classes behind the engine's window type names ("Bitmap", "Button",
// "Text", "TextEdit", "XSellWindow").
TClassId ImageClassId();
TClassId ButtonClassId();
TClassId TextClassId();
TClassId TextEditClassId();
TClassId XSellWindowClassId();

// A dialog over the script file with its body and title texts; null when
// none can be made.
TModalWindow* CreateDialog(str script, str body, str title);

// Buttons.
bool IsButton(TWindow* window);
// A button whose default option is set: the one Enter presses.
bool IsDefaultButton(TWindow* window);
// The button's command; true when it took the press.
bool DoButtonCommand(TWindow* window);
// The button takes the command; for any other window it is deleted.
void SetButtonCommand(TWindow* window, TLuaFunction* command);
bool GetButtonOn(TWindow* window, bool* on);
void SetButtonOn(TWindow* window, bool on);

// A text window's text or a button's label.
bool GetLabel(TWindow* window, str* label);
void SetLabel(TWindow* window, str label);
// A text window's text alone (a button's label window is one).
bool GetTextLabel(TWindow* window, str* text);
void SetTextLabel(TWindow* window, str text);

// Images.
void SetImage(TWindow* window, str image, float scale);
bool ImageHasTexture(TWindow* window);

// The layer of a layered window (a button's states) that new children go to.
void SelectLayer(TWindow* window, int layer);

} // namespace kxwidget
