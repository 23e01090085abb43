#include "sdl/audio_device.h"

#include "core/base/debug.h"
#include "sdl/audio_mixer.h"
#include "sdl/foreign_allocations.h"
#include "sdl/null_audio_sink.h"

#include <SDL.h>

namespace {

const Uint16 kCallbackFrames = 1024;

void SDLCALL PullMixer(void* mixer, Uint8* stream, int length)
{
    const int frameBytes = TAudioMixer::kChannels * int(sizeof(int16_t));
    static_cast<TAudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                          unsigned(length / frameBytes));
}

} // namespace

TAudioDevice::TAudioDevice(TAudioMixer* mixer, bool systemDevice) : mMixer(mixer)
{
    if (!systemDevice || !OpenSystemDevice())
        mNullSink.reset(new TNullAudioSink(mMixer));
}

TAudioDevice::~TAudioDevice()
{
    if (mDevice)
        SDL_CloseAudioDevice(mDevice);
    if (mAudioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mNullSink.reset();
}

bool TAudioDevice::OpenSystemDevice()
{
    // Sound servers' client libraries keep connection state for the life of
    // the process.
    TForeignAllocations foreign;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WriteDbg("ERROR: no audio: %s; running without sound", SDL_GetError());
        return false;
    }
    mAudioStarted = true;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = mMixer->GetRate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = TAudioMixer::kChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = PullMixer;
    wanted.userdata = mMixer;
    // No changes allowed: SDL converts to whatever the hardware takes, so the
    // mixer always delivers the one format it knows.
    SDL_AudioSpec obtained;
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0) {
        // The subsystem stays up until this object goes: SDL's ALSA back end
        // watches for devices on a thread that sleeps in steps of 100 ms, and
        // quitting waits for it, which would hold the game's start up for
        // nothing.
        WriteDbg("ERROR: no audio device: %s; running without sound", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}
