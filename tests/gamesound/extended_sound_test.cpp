// Game sounds and their instances: loading, effective volumes over the
// master clock, fades, kills, completion actions, and sounds the engine
// cannot play.

#include "sound_world.h"

#include "core/sound/sound_manager.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"

using namespace torvik_interactive;
using namespace soundworld;
using gametest::PanicText;

namespace {

// Plays short files through ExtendedSound::play and compares three views of each instance: its own
// volume and completion, the volume written to its stream, and the manager's list of instances.
// Frame moves fades on and drops finished instances, while PlayOut lets the engine reach the end
// of sounds and report it. A completion action runs only when a sound reaches its end, so the
// Counter given to play tells an ending from a kill.
class ExtendedSounds : public GameSoundTest {
protected:
    static ExtendedSoundPtr Effect(const char* file) { return ExtendedSound::create(file, false, SOUND_VOLUME_EFFECTS); }
};

TEST_F(ExtendedSounds, FilesThatCannotBeLoadedStopTheGame)
{
    RunGame([] {
        // The message repeats the path as it was passed in, so the expected text is built from the
        // same string.
        for (const char* file : {"sounds/t/absent.ogg", "sounds/t/beep.wav", ""})
            EXPECT_EQ(std::string("Unable to open sound file '") + file + "'",
                      PanicText([&] { ExtendedSound::create(file, false, SOUND_VOLUME_EFFECTS); }));
        ExtendedSoundPtr beep = Effect(BEEP);
        EXPECT_EQ(100u, beep->get_length());
        // Two separately created sounds of one file count as the same. An empty pointer may be
        // passed and compares as different.
        EXPECT_TRUE(beep->is_same(Effect(BEEP)));
        EXPECT_FALSE(beep->is_same(Effect(BOOP)));
        EXPECT_FALSE(beep->is_same(ExtendedSoundPtr()));
    });
}

TEST_F(ExtendedSounds, ASoundStartingAtOrBeyondItsEndPlaysNothing)
{
    RunGame([this] {
        ExtendedSoundPtr beep = Effect(BEEP);
        struct Case {
            unsigned start_ms;
            bool plays;
        };
        // The beep is 100 ms long: a start at 100 leaves nothing to play, a start at 99 leaves one
        // millisecond.
        for (Case c : {Case{beep->get_length(), false}, Case{beep->get_length() - 1, true}}) {
            Counter done;
            auto instance = beep->play(false, 1.0f, 0, 0, c.start_ms, done.callback());
            // play returns an instance even when there is nothing to play. It is complete from the
            // beginning, keeps its volume, and its action does not run.
            EXPECT_EQ(!c.plays, instance->is_complete()) << c.start_ms;
            EXPECT_FLOAT_EQ(1.0f, instance->get_volume());
            PlayOut(beep->get_length());
            EXPECT_EQ(c.plays ? 1 : 0, done.runs) << c.start_ms;
            EXPECT_TRUE(instance->is_complete());
        }
        // A looping sound plays whatever its start.
        EXPECT_FALSE(beep->play(true, 1.0f, 0, 0, 5000, nullptr)->is_complete());
    });
}

TEST_F(ExtendedSounds, VolumeIsTypeVolumeTimesOwnVolumeTimesFade)
{
    RunGame([this] {
        auto effect = Effect(BEEP)->play(true, 0.5f, 0, 0, 0, nullptr);
        // The effects volume 0.8 times the sound's own 0.5, without a frame in between.
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(effect)) << "written as the sound starts";
        auto faded = Effect(BOOP)->play(true, 1.0f, 0, 2000, 0, nullptr);
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(faded));

        Frame(1000);
        // 1000 of 2000 ms give a fade of 0.5, and 0.8 * 1.0 * 0.5 = 0.4.
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(faded)) << "half way through the fade-in";
        effect->set_volume(1.0f);
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(effect)) << "a new volume applies at once";
        Frame(1000);
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(faded));
        Frame(5000);
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(faded)) << "a finished fade-in is dropped";
        EXPECT_FALSE(faded->is_fading_out());

        Manager().set_volume(SOUND_VOLUME_EFFECTS, 0.0f);
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(effect));
        // This is set while the type volume is 0, so the stream is silent either way until the
        // type volume rises again on the next line.
        effect->set_volume(-1.0f);
        Manager().set_volume(SOUND_VOLUME_EFFECTS, 0.5f);
        // The engine's master x type volume holds until the next frame.
        EXPECT_FLOAT_EQ(0.5f, StreamVolume(effect));
        Frame();
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(effect)) << "a volume below 0 is silence";
        EXPECT_FLOAT_EQ(0.5f, StreamVolume(faded));
    });
}

TEST_F(ExtendedSounds, FadeOutFallsFromTheLevelReachedAndThenKills)
{
    RunGame([this] {
        Counter done;
        auto sound = Effect(BEEP)->play(true, 1.0f, 0, 2000, 0, done.callback());
        Frame(1000);
        // The fade-in has reached 0.5 here. The fade-out goes down from there at the speed of a
        // full fade, 1.0 in 1000 ms: after 250 ms it is at 0.25, which makes 0.8 * 0.25 = 0.2, and
        // after 500 ms at 0.
        sound->start_fadeout(1000);
        sound->start_fadeout(10);  // changes nothing while the first runs
        EXPECT_TRUE(sound->is_fading_out());
        // Starting the fade-out causes no jump; the volume is still the one the fade-in had
        // reached.
        EXPECT_FLOAT_EQ(0.4f, sound->calculate_effective_volume());
        Frame(250);
        EXPECT_FLOAT_EQ(0.2f, StreamVolume(sound));
        Frame(250);
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(sound));
        // 250 + 250 + 499 = 999 ms, one short of the fade-out's full length, which still decides
        // when the sound is killed.
        Frame(499);
        EXPECT_FALSE(sound->is_complete()) << "silent until the fade-out's end";
        Frame(1);
        EXPECT_TRUE(sound->is_complete());
        EXPECT_TRUE(Manager().get_instances().empty());
        EXPECT_EQ(0, done.runs) << "a faded-out sound is killed";
    });
}

TEST_F(ExtendedSounds, KilledSoundsNeverRunTheirAction)
{
    RunGame([this] {
        Counter done;
        auto sound = Effect(BEEP)->play(false, 1.0f, 0, 0, 0, done.callback());
        sound->kill();
        EXPECT_TRUE(sound->is_complete());
        // Killing again or fading out a killed sound changes nothing and does not bring the action
        // back.
        sound->kill();
        sound->start_fadeout(100);
        PlayOut(200);
        Frame();
        EXPECT_EQ(0, done.runs);
        EXPECT_TRUE(Manager().get_instances().empty());
    });
}

TEST_F(ExtendedSounds, MutedSoundsPlaySilentlyAndStillComplete)
{
    RunGame([this] {
        Counter done;
        auto sound = Effect(BEEP)->play(false, 1.0f, 0, 0, 0, done.callback());
        Manager().set_mute(true);
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(sound));
        EXPECT_FLOAT_EQ(0.0f, TSoundManager::GetInstance()->GetVolume(1001)) << "the engine's layer too";
        // Started during the mute, this sound must still know its proper volume, because it is
        // heard at 0.8 once the mute is lifted.
        auto later = Effect(BOOP)->play(true, 1.0f, 0, 0, 0, nullptr);
        EXPECT_FLOAT_EQ(0.0f, StreamVolume(later));
        PlayOut(100);
        // Muting changes only the volume: the beep runs its 100 ms and its action follows, unlike
        // after a kill.
        EXPECT_EQ(1, done.runs);
        Manager().set_mute(false);
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(later));
        EXPECT_FLOAT_EQ(0.8f, TSoundManager::GetInstance()->GetVolume(1001));
    });
}

TEST_F(ExtendedSounds, CompletionActionsMayStartAndKillOtherSounds)
{
    RunGame([this] {
        ExtendedSoundPtr beep = Effect(BEEP);
        auto hum = beep->play(true, 1.0f, 0, 0, 0, nullptr);
        std::shared_ptr<ExtendedSoundInstance> next;
        Counter first;
        // The action runs while the engine is reporting ended sounds, so the manager's list has to
        // stand an instance being added and another killed at that moment.
        first.also = [&] {
            next = Effect(BOOP)->play(false, 1.0f, 0, 0, 0, nullptr);
            hum->kill();
        };
        auto sound = beep->play(false, 1.0f, 0, 0, 0, first.callback());
        PlayOut(100);
        EXPECT_EQ(1, first.runs);
        EXPECT_TRUE(hum->is_complete());
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->is_complete());
        Frame();
        EXPECT_EQ(1u, Manager().get_instances().size()) << "only the sound the action started";

        // Two sounds ending in one pass, each killing the other: whichever
        // the engine reports first runs, the other is killed unheard.
        Counter a, b;
        // The actions capture these by reference, since each must reach an instance that is made
        // only after the action is written.
        std::shared_ptr<ExtendedSoundInstance> one, two;
        a.also = [&] { two->kill(); };
        b.also = [&] { one->kill(); };
        one = beep->play(false, 1.0f, 0, 0, 0, a.callback());
        two = beep->play(false, 1.0f, 0, 0, 0, b.callback());
        PlayOut(150);
        EXPECT_EQ(1, a.runs + b.runs);
        EXPECT_TRUE(one->is_complete() && two->is_complete());
    });
}

// The engine may be unable to play: no sound manager, or one whose output
// never started, so that no stream can start.
TEST_F(ExtendedSounds, SoundsTheEngineCannotPlayAreCompleteAtOnce)
{
    RunGame([this] {
        ExtendedSoundPtr beep = Effect(BEEP);
        for (bool started_manager : {false, true}) {
            // Making a manager and destroying it again leaves the game with none; keeping it
            // leaves one whose output was not started.
            std::unique_ptr<TSoundManager> idle(new TSoundManager());
            if (!started_manager)
                idle.reset();
            Counter done;
            auto sound = beep->play(false, 0.6f, 3, 500, 0, done.callback());
            EXPECT_TRUE(sound->is_complete()) << started_manager;
            // The instance still holds the volume it was given, so callers can use it like any
            // other. The calls below must be accepted although it is already complete.
            EXPECT_FLOAT_EQ(0.6f, sound->get_volume());
            sound->set_volume(0.3f);
            sound->start_fadeout(100);
            sound->kill();
            Frame(1000);
            EXPECT_EQ(0, done.runs);
            EXPECT_TRUE(Manager().get_instances().empty());
        }
    });
}

} // namespace
