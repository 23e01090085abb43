#pragma once
// ExtendedSoundInstance: one playing game sound. Every frame the game sound
// manager has it write its effective volume to its engine instance:
//
//     type volume (ducked, see ExtendedSoundManager) x own volume x fade,
//     0 while the game is muted,
//
// which overwrites whatever the engine's own master x type volume set. Fades
// are one-shot sequencers on the manager's master clock, so they run in real
// time whatever the screen's clock does.
//
// The instance is playing until its engine instance goes: the engine's end
// report (the completion action runs, on the main thread, from the engine's
// notification pass), kill() (the action never runs) or a finished fade-out
// (which kills). A sound the engine cannot play at all is complete from the
// start, with its volume kept, and its action never runs.

#include "core/sound/sound_callback.h"
#include "src/core/sequencer.h"

#include <memory>

class TSound;
class TSoundInstance;

namespace torvik_interactive {

class Callback;
class ExtendedSound;

class ExtendedSoundInstance : public TSoundCallBack,
                              public std::enable_shared_from_this<ExtendedSoundInstance> {
public:
    // Made only by ExtendedSound::play.
    ExtendedSoundInstance(std::shared_ptr<ExtendedSound> sound, bool looped, float volume, unsigned tag,
                          unsigned fade_in_ms, unsigned start_ms, std::shared_ptr<Callback> on_complete);
    ~ExtendedSoundInstance() override;

    bool is_complete() const { return !engine_instance; }
    // Applied at once when it changes.
    void set_volume(float volume);
    // Falls from the level the sound has now to silence, then kills it. A
    // second fade-out while one runs changes nothing.
    void start_fadeout(unsigned ms);
    // Stops the sound without running its completion action; harmless when
    // it has already ended.
    void kill();

    // The per-frame step: false once the sound has ended (a finished
    // fade-out kills it first).
    bool update();
    float calculate_effective_volume() const;
    // Advances the fade: false when a fade-out has finished.
    bool update_sequencer();

    void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> next) override;

    const std::shared_ptr<ExtendedSound>& get_sound() const { return sound; }
    float get_volume() const { return volume; }
    unsigned get_tag() const { return tag; }
    bool is_fading_out() const { return fading_out && fade; }
    const std::shared_ptr<TSoundInstance>& get_engine_instance() const { return engine_instance; }

private:
    void start(bool looped, unsigned start_ms);

    std::shared_ptr<ExtendedSound> sound;
    std::shared_ptr<TSoundInstance> engine_instance;
    float volume;
    unsigned tag;
    SequencerPtr fade;
    bool fading_out = false;
    // Subtracted from a fade-out that began during a fade-in, so that it
    // falls from the level the fade-in had reached.
    float fade_offset = 0;
    std::shared_ptr<Callback> on_complete;
};

using ExtendedSoundInstancePtr = std::shared_ptr<ExtendedSoundInstance>;

} // namespace torvik_interactive
