// The outputs that pull the mixer in real time: the null sink, SDL's device
// (the dummy driver in the tests) and the fall-back to the null sink when SDL
// has no device. In each, a sound's completion reaches the main thread in
// about the sound's own time.
#include "core/asset/asset_manager.h"
#include "core/sound/sound.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"

#include "sound_fixture.h"
#include "support/env_value.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using soundtest::LogOf;
using soundtest::OggTone;
using soundtest::TMemorySound;

namespace {

class TThreadRecorder : public TSoundCallBack {
public:
    void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>) override
    {
        ++calls;
        thread = std::this_thread::get_id();
    }
    int calls = 0;
    std::thread::id thread;
};

// Plays a fifth of a second and polls the manager as the event loop does,
// until the end is reported; returns the seconds it took.
double SecondsToCompletion(TSoundManager& manager)
{
    TAssetManager assets;
    TMemorySound file("sounds/fifth.ogg", OggTone(0.2, 22050, 1));
    std::shared_ptr<TSound> sound = TSound::Get("sounds/fifth.ogg", true, 0);
    EXPECT_TRUE(sound);
    if (!sound)
        return -1;
    TThreadRecorder receiver;
    auto start = std::chrono::steady_clock::now();
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    instance->SetCompleteAction(&receiver, nullptr);
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (receiver.calls == 0 && elapsed() < 10.0) {
        manager.HandleNotifications();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(1, receiver.calls);
    EXPECT_EQ(std::this_thread::get_id(), receiver.thread) << "completions run on the polling thread";
    return elapsed();
}

TEST(AudioOutput, NullSinkPlaysInRealTime)
{
    TSoundManager manager;
    manager.Init(TSoundManager::kOutputNullSink);
    EXPECT_FALSE(manager.HasSystemDevice());
    double seconds = SecondsToCompletion(manager);
    EXPECT_GE(seconds, 0.18) << "not before the sound's own time";
    EXPECT_LT(seconds, 5.0);
}

TEST(AudioOutput, SdlDevicePullsTheMixer)
{
    EnvValue driver("SDL_AUDIODRIVER", "dummy");
    TSoundManager manager;
    manager.Init();
    EXPECT_TRUE(manager.HasSystemDevice());
    EXPECT_LT(SecondsToCompletion(manager), 5.0);
}

TEST(AudioOutput, WithoutADeviceTheNullSinkTakesOver)
{
    TSoundManager manager;
    std::string log;
    {
        EnvValue driver("SDL_AUDIODRIVER", "no-such-driver");
        log = LogOf([&] { manager.Init(); });
    }
    EXPECT_NE(std::string::npos, log.find("ERROR: no audio")) << log;
    EXPECT_NE(std::string::npos, log.find("running without sound")) << log;
    EXPECT_FALSE(manager.HasSystemDevice());
    double seconds = SecondsToCompletion(manager);
    EXPECT_GE(seconds, 0.18);
    EXPECT_LT(seconds, 5.0);
}

} // namespace
