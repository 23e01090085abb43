// Streams, instances and the manager, with the mixer pulled by hand: what
// reaches the output, volumes, pause and activation, and the completion
// actions the notification pass and kills deliver.
#include "core/asset/asset_manager.h"
#include "core/sound/sound.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_data.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_stream.h"
#include "sdl/audio_mixer.h"

#include "sound_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using soundtest::LogOf;
using soundtest::OggTone;
using soundtest::TMemorySound;

namespace {

// Records each completion and may act on it.
class TRecorder : public TSoundCallBack {
public:
    struct Call {
        std::shared_ptr<TSoundInstance> instance;
        std::shared_ptr<TSound> next;
    };
    // The call is stored before the action runs, so completions that the action itself causes are
    // listed after this one.
    void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> next) override
    {
        calls.push_back({instance, next});
        if (action)
            action(instance);
    }
    std::vector<Call> calls;
    std::function<void(std::shared_ptr<TSoundInstance>)> action;
};

// At the mixer's rate the decoded frames come out one for one, so the
// sounds' ends fall on known frames.
const int kRate = 44100;
// Length in frames of the 0.1 s sounds used here: 0.1 * 44100 = 4410.
const unsigned kTenth = 4410;

class SoundManagerTest : public testing::Test {
protected:
    // With no output chosen, the mixer advances only when a test pulls frames, which keeps the
    // frame counts exact.
    void SetUp() override { mManager.Init(TSoundManager::kOutputNone); }

    std::shared_ptr<TSound> Load(const char* name, int group = 0)
    {
        return TSound::Get(name, true, group);
    }

    // Pulls that many frames and returns the left side.
    std::vector<int16_t> Pull(unsigned frames)
    {
        // The mixer writes interleaved stereo, so the buffer holds two samples per frame and the
        // left one of frame i sits at 2 * i.
        std::vector<int16_t> out(size_t(frames) * 2);
        mManager.GetMixer()->Mix(out.data(), frames);
        std::vector<int16_t> left(frames);
        for (unsigned i = 0; i < frames; ++i)
            left[i] = out[2 * i];
        return left;
    }

    // Plays frames past the end of the sound and runs the pass.
    void PlayOut(unsigned frames)
    {
        // Pulling exactly a sound's length does not end it yet; the stream runs out on the next
        // frame. PlayOut(0) therefore supplies just the frame missing after a full-length Pull.
        Pull(frames + 1);
        mManager.HandleNotifications();
    }

    static int16_t Sample(const std::shared_ptr<TSound>& sound, unsigned frame)
    {
        // The decoded data is read as 16-bit mono, low byte first: frame 3 is bytes 6 and 7. A
        // stereo sound would need a step of four bytes.
        const auto& bytes = sound->GetData()->mPcm->bytes;
        return int16_t(bytes[2 * frame] | (bytes[2 * frame + 1] << 8));
    }

    // Destruction runs from the bottom up: the memory files are unregistered first, then the
    // manager goes, and the asset manager last.
    TAssetManager mAssets;
    TSoundManager mManager;
    TMemorySound mShort{"sounds/short.ogg", OggTone(0.1, kRate, 1)};
    TMemorySound mOther{"sounds/other.ogg", OggTone(0.1, kRate, 1)};
    TMemorySound mThird{"sounds/third.ogg", OggTone(0.1, kRate, 1)};
};

TEST_F(SoundManagerTest, VolumesMultiplyMasterAndType)
{
    mManager.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(0.8f, mManager.GetVolume(5));
    mManager.SetTypeVolume(5, 0.5f);
    // Master 0.8 times type 0.5 gives 0.4 for type 5, while type 6, never set, counts as 1 and
    // stays at 0.8.
    EXPECT_FLOAT_EQ(0.4f, mManager.GetVolume(5));
    EXPECT_FLOAT_EQ(0.8f, mManager.GetVolume(6));
}

TEST(SoundStream, VolumeCurve)
{
    // The levels are 256ths and match the volume, held between 0 and 1, to the fourth power times
    // 256, cut to a whole number: 0.8 gives 0.4096 * 256 = 104.86, so 104.
    struct {
        float volume;
        int level;
    } cases[] = {{1.7f, 256}, {1.0f, 256}, {0.95f, 208}, {0.8f, 104}, {0.5f, 16},
                 {0.45f, 10}, {0.25f, 1}, {0.2f, 0}, {-0.2f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, TSoundStream::VolumeLevel(c.volume)) << c.volume;
}

TEST_F(SoundManagerTest, PlaysAtTheStreamVolume)
{
    // The group in the name decides the type here, although Load passes 0: the volume set for type
    // 1003 reaches this sound.
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg?group=1003");
    mManager.SetTypeVolume(1003, 0.8f);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_TRUE(instance);
    std::vector<int16_t> out = Pull(100);
    // Volume 0.8 is level 104, so a decoded sample of 1000 leaves the mixer as 1000 * 104 / 256 =
    // 406.25, rounded to 406.
    for (unsigned i = 0; i < 100; ++i)
        ASSERT_EQ(std::lrint(Sample(sound, i) * 104 / 256.0), out[i]) << "frame " << i;

    // The instance's own volume goes to the stream as given; the manager's
    // next change brings master × type back.
    instance->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(0.5f, instance->GetStream()->GetVolume());
    out = Pull(100);
    // The stream carries on at frame 100 with the new level 16 for volume 0.5: a sample of 1600
    // comes out as 100.
    for (unsigned i = 0; i < 100; ++i)
        ASSERT_EQ(std::lrint(Sample(sound, 100 + i) * 16 / 256.0), out[i]) << "frame " << 100 + i;
    mManager.PauseAllSounds(false, 7);
    EXPECT_FLOAT_EQ(0.8f, instance->GetStream()->GetVolume()) << "a resume of no stream still applies volumes";
}

TEST_F(SoundManagerTest, CompletesOnceWhenPlayedOut)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    TRecorder receiver;
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    instance->SetCompleteAction(&receiver, nullptr);
    EXPECT_EQ(1u, mManager.GetStreamCount());

    Pull(kTenth + 1);
    EXPECT_TRUE(receiver.calls.empty()) << "completions wait for the pass";
    mManager.HandleNotifications();
    ASSERT_EQ(1u, receiver.calls.size());
    EXPECT_EQ(instance, receiver.calls[0].instance);
    EXPECT_FALSE(receiver.calls[0].next);
    EXPECT_EQ(nullptr, instance->GetStream());
    EXPECT_TRUE(sound->GetData()->mPlaying.empty());
    EXPECT_EQ(0u, mManager.GetStreamCount());
    // The first pass has removed the stream, so a second one must not report the same end again.
    mManager.HandleNotifications();
    EXPECT_EQ(1u, receiver.calls.size());

    // An ended instance takes nothing and does nothing.
    TRecorder late;
    instance->SetCompleteAction(&late, nullptr);
    instance->SetVolume(0.3f);
    instance->SetPosition(0.1f);
    instance->Kill();
    PlayOut(kTenth);
    EXPECT_TRUE(late.calls.empty());
    EXPECT_EQ(1u, receiver.calls.size());
}

TEST_F(SoundManagerTest, LoopsUntilKilledAndKillReportsAtOnce)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    TRecorder receiver;
    std::shared_ptr<TSoundInstance> instance = sound->Play(true);
    instance->SetCompleteAction(&receiver, nullptr);
    // Each turn pulls 4411 frames, one more than the sound has, so the loop passes its end three
    // times with a notification pass after each.
    for (int turn = 0; turn < 3; ++turn)
        PlayOut(kTenth);
    EXPECT_TRUE(receiver.calls.empty());
    std::vector<int16_t> out = Pull(kTenth);
    // By now 3 * 4411 = 13233 frames are gone, and 13233 % 4410 = 3, so the next sample must be
    // the sound's frame 3.
    EXPECT_EQ(Sample(sound, (3 * (kTenth + 1)) % kTenth), out[0]) << "the loop runs on without a gap";

    instance->Kill();
    ASSERT_EQ(1u, receiver.calls.size()) << "the kill reports before it returns";
    EXPECT_FALSE(receiver.calls[0].next);
    EXPECT_EQ(0u, mManager.GetStreamCount());
    for (int16_t s : Pull(100))
        EXPECT_EQ(0, s);
    EXPECT_FALSE(sound->Kill()) << "nothing left to kill";
    EXPECT_FALSE(sound->KillInstance(nullptr));
}

TEST_F(SoundManagerTest, DetachedAndDestroyedReceiversHearNothing)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    TRecorder kept;
    std::shared_ptr<TSoundInstance> detached = sound->Play(false);
    detached->SetCompleteAction(&kept, nullptr);
    detached->SetCompleteAction(nullptr, nullptr);

    std::shared_ptr<TSoundInstance> orphaned = sound->Play(false);
    {
        // This receiver dies while its instance still plays. Unless its destruction detaches it,
        // the pass would later call through a dangling pointer.
        TRecorder gone;
        orphaned->SetCompleteAction(&gone, nullptr);
    }
    // A receiver replaced by another is let go: its destruction leaves the
    // new one attached.
    std::shared_ptr<TSoundInstance> moved = sound->Play(false);
    {
        TRecorder first;
        moved->SetCompleteAction(&first, nullptr);
        moved->SetCompleteAction(&kept, nullptr);
    }
    PlayOut(kTenth);
    // Three streams end in this pass but only one has a receiver left: the first was detached by
    // hand and the second lost its own.
    ASSERT_EQ(1u, kept.calls.size());
    EXPECT_EQ(moved, kept.calls[0].instance);
}

TEST_F(SoundManagerTest, PauseSilencesAndResumeStartsOver)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg?group=4");
    std::shared_ptr<TSound> other = Load("sounds/other.ogg?group=5");
    TRecorder receiver;
    // The returned instance is not kept, yet the sound must play on and report its end.
    sound->Play(false)->SetCompleteAction(&receiver, nullptr);
    std::shared_ptr<TSoundInstance> untouched = other->Play(true);
    // Half the sound, 2205 frames, is played before the pause. A resume that merely continued
    // would then give frame 2205 first instead of frame 0.
    Pull(kTenth / 2);

    mManager.PauseAllSounds(true, 4);
    EXPECT_FALSE(untouched->GetStream()->IsPaused()) << "another type plays on";
    // The looping sound has to go before the comparison below, or its samples would be mixed into
    // the output.
    other->Kill();
    PlayOut(kTenth);
    EXPECT_TRUE(receiver.calls.empty()) << "a paused stream reports no end";

    mManager.PauseAllSounds(false, 4);
    std::vector<int16_t> out = Pull(kTenth);
    // Every 97th frame is compared, 46 of the 4410, which is enough to tell a restart from a
    // continuation.
    for (unsigned i = 0; i < kTenth; i += 97)
        ASSERT_EQ(Sample(sound, i), out[i]) << "frame " << i << " after the resume";
    mManager.HandleNotifications();
    EXPECT_TRUE(receiver.calls.empty()) << "not before the whole sound has played again";
    PlayOut(0);
    EXPECT_EQ(1u, receiver.calls.size());
}

TEST_F(SoundManagerTest, ActivationPausesAndResumes)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    std::shared_ptr<TSoundInstance> userPaused = sound->Play(true);
    // A pause set on the stream itself counts as the user's and is kept apart from the system
    // pause that deactivation sets.
    userPaused->GetStream()->Pause(true);

    mManager.AppActivate(false);
    EXPECT_FALSE(mManager.IsActive());
    TRecorder receiver;
    // Starting a sound while inactive succeeds, but its stream begins under the system pause, so
    // activation alone is enough to release it.
    std::shared_ptr<TSoundInstance> started = sound->Play(false);
    started->SetCompleteAction(&receiver, nullptr);
    // This raw pointer is good only while the instance has its stream. It is last read before the
    // pass that ends the sound.
    TSoundStream* stream = started->GetStream();
    EXPECT_TRUE(stream->IsPaused());
    EXPECT_TRUE(stream->IsSystemPaused());
    for (int16_t s : Pull(kTenth))
        ASSERT_EQ(0, s) << "nothing plays while inactive";

    mManager.AppActivate(true);
    // Repeating the activation must change nothing: neither lift the user's pause nor disturb the
    // stream just released.
    mManager.AppActivate(true);
    EXPECT_TRUE(userPaused->GetStream()->IsPaused()) << "the user's pause outlasts activation";
    EXPECT_FALSE(stream->IsPaused());
    // The stream started while inactive has lost no frames: the first pulled is its frame 0 and
    // the last its frame 4409. The user-paused one adds nothing to the mix.
    std::vector<int16_t> out = Pull(kTenth);
    EXPECT_EQ(Sample(sound, 0), out[0]);
    EXPECT_EQ(Sample(sound, kTenth - 1), out[kTenth - 1]);
    PlayOut(0);
    EXPECT_EQ(1u, receiver.calls.size());
}

TEST_F(SoundManagerTest, PassHandlesEveryFinishedStreamLastRegisteredFirst)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    TRecorder receiver;
    std::shared_ptr<TSoundInstance> first = sound->Play(false);
    std::shared_ptr<TSoundInstance> second = sound->Play(false);
    first->SetCompleteAction(&receiver, nullptr);
    second->SetCompleteAction(&receiver, nullptr);
    // No frames were pulled between the two starts, so both streams run out together and a single
    // pass finds both.
    PlayOut(kTenth);
    ASSERT_EQ(2u, receiver.calls.size());
    EXPECT_EQ(second, receiver.calls[0].instance);
    EXPECT_EQ(first, receiver.calls[1].instance);
}

TEST_F(SoundManagerTest, PassSurvivesActionsThatKillAndStartStreams)
{
    // Five streams end in one pass. The first report (the last stream) kills
    // two finished streams and one still playing, and starts a new one: each
    // stream is still reported exactly once and the new one plays on.
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    // This sound is as long as the first, 0.1 s. Its stream is still playing when the others end
    // because it loops.
    std::shared_ptr<TSound> longer = Load("sounds/other.ogg");
    TRecorder receiver;
    std::vector<std::shared_ptr<TSoundInstance>> ending;
    for (int i = 0; i < 5; ++i) {
        ending.push_back(sound->Play(false));
        ending.back()->SetCompleteAction(&receiver, nullptr);
    }
    std::shared_ptr<TSoundInstance> looping = longer->Play(true);
    looping->SetCompleteAction(&receiver, nullptr);
    std::shared_ptr<TSoundInstance> started;
    receiver.action = [&](std::shared_ptr<TSoundInstance> instance) {
        // The kills below report through this same recorder and so re-enter the action. Acting on
        // one report only keeps them from starting further kills and streams.
        if (instance != ending[4])
            return;
        ending[0]->Kill();
        ending[2]->Kill();
        looping->Kill();
        started = sound->Play(false);
        started->SetCompleteAction(&receiver, nullptr);
    };
    PlayOut(kTenth);
    std::vector<std::shared_ptr<TSoundInstance>> order;
    for (const auto& call : receiver.calls)
        order.push_back(call.instance);
    // The pass begins with the last stream. Its action's three kills report at once, in the order
    // they are made; then the pass goes on downwards with 3 and 1, passing over the streams
    // already gone.
    std::vector<std::shared_ptr<TSoundInstance>> expected = {ending[4], ending[0], ending[2], looping,
                                                            ending[3], ending[1]};
    EXPECT_EQ(expected, order);
    EXPECT_EQ(1u, mManager.GetStreamCount());
    // The new stream was started inside the pass, after the pull, so its whole length is still to
    // play and its end is the seventh report.
    PlayOut(kTenth);
    ASSERT_EQ(7u, receiver.calls.size());
    EXPECT_EQ(started, receiver.calls[6].instance);
}

TEST_F(SoundManagerTest, ChainedSoundStartsAtTheEndAndTakesTheInstance)
{
    std::shared_ptr<TSound> first = Load("sounds/short.ogg");
    std::shared_ptr<TSound> next = Load("sounds/other.ogg");
    TRecorder receiver;
    std::shared_ptr<TSoundInstance> instance = first->Play(false);
    instance->SetCompleteAction(&receiver, next);
    // The chained sound gets its stream as soon as it is set, not when the first one ends, hence
    // two streams before any frame is pulled.
    EXPECT_EQ(2u, mManager.GetStreamCount());

    PlayOut(kTenth);
    ASSERT_EQ(1u, receiver.calls.size());
    EXPECT_FALSE(receiver.calls[0].next) << "the chained start already took the pending sound";
    // The instance object stays the same and changes its sound, so a pointer held by the caller
    // now controls the chained one.
    EXPECT_EQ(next, instance->GetSound());
    EXPECT_TRUE(first->GetData()->mPlaying.empty());
    std::vector<int16_t> out = Pull(kTenth);
    EXPECT_EQ(Sample(next, 0), out[0]);
    EXPECT_EQ(Sample(next, kTenth - 1), out[kTenth - 1]);
    // All 4410 frames of the chained sound are out; one more ends it. The receiver was set once
    // and serves both ends.
    PlayOut(0);
    EXPECT_EQ(2u, receiver.calls.size()) << "the receiver hears the chained end too";
    EXPECT_EQ(0u, mManager.GetStreamCount());
}

TEST_F(SoundManagerTest, DestroyingTheSoundStopsItsInstancesSilently)
{
    std::shared_ptr<TSound> sound = Load("sounds/short.ogg");
    TRecorder receiver;
    std::shared_ptr<TSoundInstance> instance = sound->Play(true);
    instance->SetCompleteAction(&receiver, nullptr);
    // Dropping this pointer destroys the sound even though the instance is still held, so holding
    // an instance does not keep its sound alive.
    sound.reset();
    EXPECT_EQ(0u, mManager.GetStreamCount());
    EXPECT_EQ(nullptr, instance->GetStream());
    EXPECT_TRUE(receiver.calls.empty());
    for (int16_t s : Pull(100))
        EXPECT_EQ(0, s);
}

TEST(SoundManager, ShutdownEndsStreamsWithoutCompletions)
{
    TAssetManager assets;
    TMemorySound file("sounds/short.ogg", OggTone(0.1, kRate, 1));
    std::shared_ptr<TSound> sound = TSound::Get("sounds/short.ogg", true, 0);
    TRecorder receiver;
    // Sound, receiver and instance live outside the block so that they outlast the manager. Its
    // destructor has to clear their links to the streams, and a stray completion would still be
    // recorded.
    std::shared_ptr<TSoundInstance> instance;
    {
        TSoundManager manager;
        manager.Init(TSoundManager::kOutputNone);
        instance = sound->Play(true);
        instance->SetCompleteAction(&receiver, nullptr);
    }
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_EQ(nullptr, instance->GetStream());
    EXPECT_TRUE(sound->GetData()->mPlaying.empty());
}

TEST(SoundManager, PlayNeedsAStartedManager)
{
    TAssetManager assets;
    TMemorySound file("sounds/short.ogg", OggTone(0.1, kRate, 1));
    // Loading needs only the asset manager; it is playing that depends on a sound manager.
    std::shared_ptr<TSound> sound = TSound::Get("sounds/short.ogg", true, 0);
    ASSERT_TRUE(sound);
    EXPECT_EQ("TSound error: No Sound Manager\n", LogOf([&] { EXPECT_FALSE(sound->Play(false)); }));

    TSoundManager manager;
    // A manager that exists but has not been through Init must refuse too, and undo whatever the
    // attempt had set up.
    EXPECT_FALSE(sound->Play(false)) << "not started";
    EXPECT_EQ(0u, manager.GetStreamCount()) << "the failed attempt leaves no stream";
    EXPECT_TRUE(sound->GetData()->mPlaying.empty());
    manager.Init(TSoundManager::kOutputNone);
    // The same sound plays once Init has run, so the two refusals have left nothing behind that
    // blocks it.
    EXPECT_TRUE(sound->Play(false));
}

} // namespace
