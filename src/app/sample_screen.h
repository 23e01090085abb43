#pragma once
// SampleScreen ("SampleScreen" in descriptions): a screen built only from
// the game core, standing in for the menus and scenes still to come. It
// shows the item tables of its description with their animations, plays
// its music and ambient sounds, and has item buttons: "talk" makes the
// speaker say a line in a speech balloon that waits for the voice, "help"
// opens a requester, "quit" ends the game, and each of the description's
// dialog buttons opens its dialog. A click on any other named item
// makes the speaker remark on it. Escape ends the game as well.
//
// Description keys, besides the window's own:
//   "item_tables": the names of the item tables to show, drawn in that
//     order, each with the base folder named by "<table>_directory";
//   "sound": the sound environment (music, "music_periode", "ambient");
//   "balloon": { top, middle, bottom (images), font, font_size, display,
//     fade (ms), width, color };
//   "speaker": { x, y }, where balloons point to;
//   "greeting": the string-table label the speaker says, and the voice
//     "sounds/vo/<label>.ogg" when that file exists;
//   "remark_prefix": remarks on an item are the label prefix + set name, or
//     prefix + "default" when there is none;
//   "help_title", "help_text": the requester's labels;
//   "dialogs": { { button, script, body, title }, ... }: a button (the item
//     sets button, button + "down", button + "over") for each dialog, which
//     opens the dialog's script centred on the screen.

#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/visual_item_manager.h"

#include <list>
#include <memory>
#include <vector>

namespace torvik_interactive {

class AmbientSoundManager;
class BalloonList;
class ExtendedSoundInstance;
class Image;

class SampleScreen;
TWindow* SampleScreenDynamicCreate();

class SampleScreen : public EscapeHandler {
public:
    // The animation period of game screens.
    static constexpr unsigned ANIMATION_PERIOD_MS = 10;

    SampleScreen();
    ~SampleScreen() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "SampleScreen"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    VisualItemManager& get_items() { return items; }
    ItemButtonList& get_buttons() { return buttons; }
    BalloonList* get_balloons() { return balloons.get(); }

private:
    void read_balloons(TWindowStyle& style);
    // Replaces the balloon there is.
    void say(str text, TPoint at, std::shared_ptr<ExtendedSoundInstance> voice);
    void talk_pressed();
    void help_pressed();
    void read_dialogs(TWindowStyle& style);
    void dialog_pressed(unsigned index);
    void quit_pressed();

    VisualItemManager items;
    ItemButtonList buttons;
    std::unique_ptr<AmbientSoundManager> ambient;
    std::list<std::unique_ptr<Image>> balloon_images;
    std::unique_ptr<BalloonList> balloons;
    TPoint speaker;
    str greeting;
    str remark_prefix;
    str help_title;
    str help_text;
    struct Dialog {
        str script;
        str body;
        str title;
    };
    std::vector<Dialog> dialogs;
};

} // namespace torvik_interactive
