#include "src/core/sound/extended_sound_instance.h"

#include "core/sound/sound.h"
#include "core/sound/sound_instance.h"
#include "src/core/callback.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_manager.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

SequencerPtr new_fade(unsigned ms)
{
    return BasicSequencer::create(ms, 0, ExtendedSoundManager::get_master_clock(), true);
}

} // namespace

ExtendedSoundInstance::ExtendedSoundInstance(std::shared_ptr<ExtendedSound> sound, bool looped, float volume,
                                             unsigned tag, unsigned fade_in_ms, unsigned start_ms,
                                             std::shared_ptr<Callback> on_complete)
    : sound(std::move(sound)), volume(volume), tag(tag), on_complete(std::move(on_complete))
{
    // Fades and volumes come from the game sound manager: without one the
    // sound stays silent, complete from the start.
    if (!ExtendedSoundManager::is_initialized())
        return;
    if (fade_in_ms > 0)
        fade = new_fade(fade_in_ms);
    if (looped || this->sound->get_length() > start_ms)
        start(looped, start_ms);
}

ExtendedSoundInstance::~ExtendedSoundInstance()
{
    fade.reset();
    kill();
}

void ExtendedSoundInstance::start(bool looped, unsigned start_ms)
{
    // Empty when the engine cannot play (no sound manager, or its stream
    // cannot start): the instance is then complete at once, like one that
    // starts beyond its end.
    engine_instance = sound->get_sound()->Play(looped);
    if (!engine_instance)
        return;
    engine_instance->SetCompleteAction(this, nullptr);
    // The engine always plays a sound from its beginning; the position is
    // handed on for an output that can seek.
    if (!looped && start_ms != 0)
        engine_instance->SetPosition(float(start_ms) / 1000.0f);
    update();
}

void ExtendedSoundInstance::set_volume(float new_volume)
{
    if (new_volume == volume)
        return;
    volume = new_volume;
    update();
}

void ExtendedSoundInstance::start_fadeout(unsigned ms)
{
    // An ended sound has nothing to fade, and its fade may run on the clock
    // of a manager that is gone.
    if (is_complete() || is_fading_out())
        return;
    if (fade) {
        fade->update_time();
        fade_offset = 1.0f - fade->get_progress();
        fade.reset();
    }
    fade = new_fade(ms);
    fading_out = true;
}

void ExtendedSoundInstance::kill()
{
    if (!engine_instance)
        return;
    on_complete.reset();
    // Detached before the kill, whose end report would otherwise reach this
    // instance while it is being destroyed.
    std::shared_ptr<TSoundInstance> engine = std::move(engine_instance);
    engine->SetCompleteAction(nullptr, nullptr);
    engine->Kill();
}

bool ExtendedSoundInstance::update()
{
    if (!engine_instance)
        return false;
    bool playing = update_sequencer();
    if (playing)
        engine_instance->SetVolume(calculate_effective_volume());
    else
        kill();
    return playing;
}

float ExtendedSoundInstance::calculate_effective_volume() const
{
    const ExtendedSoundManager* manager = ExtendedSoundManager::get_instance();
    if (!manager)
        return 0;
    float fade_factor = 1.0f;
    if (fade) {
        float progress = fade->get_progress();
        fade_factor = std::max(0.0f, (fading_out ? 1.0f - progress : progress) - fade_offset);
    }
    if (volume <= 0 || manager->is_muted())
        return 0;
    float type_volume = manager->get_volume(sound->get_type());
    if (type_volume <= 0)
        return 0;
    return type_volume * volume * fade_factor;
}

bool ExtendedSoundInstance::update_sequencer()
{
    if (!fade)
        return true;
    fade->update_time();
    if (!fade->is_complete())
        return true;
    if (fading_out)
        return false;
    fade.reset();
    return true;
}

void ExtendedSoundInstance::OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>)
{
    // The action may let go of the last reference to this instance.
    std::shared_ptr<ExtendedSoundInstance> self = weak_from_this().lock();
    engine_instance.reset();
    std::shared_ptr<Callback> action = std::move(on_complete);
    if (action)
        action->execute();
}

} // namespace torvik_interactive
