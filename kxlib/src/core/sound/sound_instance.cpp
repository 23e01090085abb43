/*
 * Volume and position go straight to the attached stream, while kill and completion requests pass
 * through the sound, locked for the length of the call; without its target, a call does nothing.
 */
#include "core/sound/sound_instance.h"

#include "core/sound/sound.h"
#include "core/sound/sound_stream.h"

void TSoundInstance::SetVolume(float volume)
{
    if (mStream)
        mStream->SetVolume(volume);
}

void TSoundInstance::SetPosition(float seconds)
{
    if (mStream)
        mStream->SetPosition(seconds);
}

void TSoundInstance::Kill()
{
    if (std::shared_ptr<TSound> sound = mSound.lock())
        sound->KillInstance(shared_from_this());
}

void TSoundInstance::SetCompleteAction(TSoundCallBack* receiver, std::shared_ptr<TSound> next)
{
    if (std::shared_ptr<TSound> sound = mSound.lock())
        sound->SetCompleteAction(shared_from_this(), receiver, std::move(next));
}
