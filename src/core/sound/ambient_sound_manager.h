#pragma once
// AmbientSoundManager: a screen's ambient sounds, and the per-frame platform
// task that runs them. The screen creates it with itself, names the item
// sets timing items come from, reads its ambient table (through its standard
// sound environment), passes the gadget's state every frame, suspends the
// ambience while a dialog covers it, and deletes it with itself, which stops
// every ambient sound at once.
//
// It is also where sound-driven animations find their sound by name.

#include "core/base/rect.h"
#include "core/task/task.h"
#include "src/core/sound_sequencer.h"

#include <list>

class TLuaTable;

namespace torvik_interactive {

class AmbientSound;
class VisualItemManager;

class AmbientSoundManager : public TTask, public PlaybackTimeSources {
public:
    AmbientSoundManager();
    ~AmbientSoundManager() override;
    AmbientSoundManager(const AmbientSoundManager&) = delete;
    AmbientSoundManager& operator=(const AmbientSoundManager&) = delete;

    // Where timing items are looked up; set before sounds that name one are
    // read.
    void set_item_manger(VisualItemManager* items) { item_manager = items; }
    // Every entry 1..n must be a table.
    void initialize_sounds(TLuaTable& table);
    void initialize_ambient_sound(TLuaTable& table);
    // The first sound of that name, or null.
    AmbientSound* get_sound(str name) const;
    PlaybackTimeSource* find_playback_time_source(str name) override;
    const std::list<AmbientSound*>& get_sounds() const { return sounds; }

    void update_gadget_state(bool active, TPoint position);
    // While suspended no ambient sound starts; playing ones go on.
    void suspend(bool suspended);
    bool is_suspended() const { return suspended; }

    bool DoTask() override;

private:
    void destroy_sounds();

    std::list<AmbientSound*> sounds;  // owned, in the order read
    bool gadget_active = false;
    TPoint gadget_position;
    VisualItemManager* item_manager = nullptr;
    bool suspended = false;
};

} // namespace torvik_interactive
