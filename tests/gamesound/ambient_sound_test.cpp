// Ambient sounds on the master clock: reading their tables, choosing
// variants, random periods, looping, focus and suspension, the gadget boost,
// starts timed by an item set's animation, sound-driven sequencers, and the
// switches an observer is told of.

#include "sound_world.h"

#include "core/task/clock.h"
#include "core/window/window_style.h"
#include "src/core/play_observer.h"
#include "src/core/sound/ambient_sound.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/sound_sequencer.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"

#include <cstring>
#include <string>
#include <vector>

using namespace torvik_interactive;
using namespace soundworld;
using gametest::PanicText;

namespace {

// Each test reads Lua tables into an AmbientSoundManager and then moves the clock frame by frame;
// the sounds' tasks run in those frames, start instances and drop finished ones. A start shows in
// two places: the time since the last play returns to zero, and, if something can be heard, an
// instance joins the sound's list. Tests of item animations use Step in place of Frame, since the
// items must be updated before the sounds look at them. The last tests go through the helpers that
// fill the music list and the ambient sounds from a script or a window style.
class AmbientSounds : public GameSoundTest {
protected:
    // The manager's one sound, read from the Lua table text.
    AmbientSound& Read(AmbientSoundManager& ambient, const std::string& table)
    {
        // The text is wrapped as a list with one entry. Sounds add up in the manager, and the list
        // holds pointers, so references returned by earlier calls stay usable while more sounds
        // are read.
        ambient.initialize_sounds(*mLua.Make("{ " + table + " }"));
        return *ambient.get_sounds().back();
    }
    // Zero means that the sound's turn came in this frame, even if nothing was played, for
    // instance without focus. Tests that care about playing check the instances as well.
    static bool StartedNow(AmbientSound& sound) { return sound.get_time_since_last_play() == 0; }
    // A frame of a screen: its items' animations advance before the tasks.
    void Step(unsigned ms)
    {
        // The time moves before the items are updated, so the animations and the sound tasks work
        // from the same moment.
        Time().Advance(ms);
        mItems.update_time();
        Frame();
    }

    gametest::LuaTables mLua;
    // Managers made inside the test bodies are given this object's address, so it has to outlive
    // them; as a member of the fixture it does.
    VisualItemManager mItems;
};

TEST_F(AmbientSounds, MalformedTablesStopTheGame)
{
    RunGame([this] {
        struct Case {
            const char* table;
            const char* message;
        };
        // The first row has to stay first, because it runs before an item manager is set. The row
        // with only minimal_period = 3000 fails since the default maximum is lower, and the last
        // row puts a number where the list needs a table.
        const Case cases[] = {
            {"{ timing_item = 'clock' }", "Unable to retrieve item set 'clock' used by 'timing_item'"},
            {"{ minimal_volume = 0.8, maximal_volume = 0.5 }",
             "Ambient sound's minimal_volume must be smaller than or equal to maximal_volume"},
            {"{ maximal_volume = 2 }", "Table element 'maximal_volume' can not be bigger than 1.000000."},
            {"{ minimal_period = 3000 }",
             "Ambient sound's minimal_period must be smaller than or equal to maximal_period"},
            {"{ reacts_to_gadget = true }", "Unable to retrieve position of the ambient sound for use with gadget"},
            {"{ variants = { 5 } }", "Empty entry within subtable 'variants' found"},
            {"{ variants = { { probability = -1 } } }", "Table element 'probability' can not be smaller than 0.000000."},
            {"{ variants = { { sound_file = 'sounds/t/gone.ogg' } } }", "Unable to open sound file 'sounds/t/gone.ogg'"},
            {"{ timing_item = 'nowhere' }", "Unable to retrieve item set 'nowhere' used by 'timing_item'"},
            {"5", "Empty entry within table found"},
        };
        AmbientSoundManager ambient;
        for (const Case& c : cases) {
            EXPECT_EQ(c.message, PanicText([&] { Read(ambient, c.table); })) << c.table;
            // After the first case there are items to look in, but no sets.
            ambient.set_item_manger(&mItems);
        }
        // A looped sound reads no timing keys at all.
        Read(ambient, "{ looped = true, minimal_period = 3000, timing_item = 'clock' }");
    });
}

TEST_F(AmbientSounds, VariantsAreChosenByTheirShareOfTheProbabilities)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        // A variant without a probability counts as 1, so the shares here are 1/4 and 3/4.
        AmbientSound& weighted = Read(ambient, "{ variants = { { sound_file = 'sounds/t/beep.ogg' },"
                                               " { probability = 3, sound_file = 'sounds/t/boop.ogg' } } }");
        // A variant without a sound file takes its share of the draws as silence.
        AmbientSound& half_silent = Read(ambient, "{ variants = { {}, { sound_file = 'sounds/t/boop.ogg' } } }");
        AmbientSound& never = Read(ambient, "{ variants = { { probability = 0, sound_file = 'sounds/t/beep.ogg' } } }");
        AmbientSound& empty = Read(ambient, "{}");
        struct Case {
            AmbientSound* sound;
            float r;
            const char* chosen;  // null: nothing plays
        };
        // A draw equal to a variant's upper bound still belongs to it: 0.25 gives BEEP and 0.26
        // gives BOOP. For the same reason a probability of 0 is still chosen by a draw of exactly
        // 0.0, but not by 0.5.
        const Case cases[] = {
            {&weighted, 0.0f, BEEP},    {&weighted, 0.25f, BEEP},    {&weighted, 0.26f, BOOP},
            {&weighted, 0.999f, BOOP},  {&half_silent, 0.4f, nullptr}, {&half_silent, 0.6f, BOOP},
            {&never, 0.0f, BEEP},       {&never, 0.5f, nullptr},     {&empty, 0.0f, nullptr},
        };
        for (const Case& c : cases) {
            const AmbientSound::Variant* variant = c.sound->select_variant(c.r);
            // select_variant answers null for silence as well as for an empty list, so a variant
            // it returns has a sound.
            std::string chosen = variant ? variant->sound->get_file().c_str() : "(nothing)";
            EXPECT_EQ(c.chosen ? c.chosen : "(nothing)", chosen) << c.r;
        }
        // The stored probabilities are the shares, not the numbers from the table: 3 / (1 + 3) =
        // 0.75.
        EXPECT_FLOAT_EQ(0.75f, weighted.get_variants()[1].probability);
    });
}

TEST_F(AmbientSounds, ASoundStartsAtOnceAndThenAfterEachRandomPeriod)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        AmbientSound& sound = Read(ambient, "{ name = 'drip', minimal_period = 1000, maximal_period = 2000,"
                                            " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        // The starting values lie outside the range of 1000 to 2000, so the first period drawn
        // replaces both.
        unsigned shortest = 5000, longest = 0;
        Frame();
        ASSERT_TRUE(StartedNow(sound));
        ASSERT_EQ(1u, sound.get_instances().size());
        for (int i = 0; i < 40; ++i) {
            // The period for the coming wait has already been drawn when a start is seen. The loop
            // therefore has to be exactly on a start each time round, which the last Frame(1)
            // ensures.
            unsigned period = sound.get_period();
            shortest = std::min(shortest, period);
            longest = std::max(longest, period);
            Frame(period - 1);
            ASSERT_FALSE(StartedNow(sound)) << "the wait counts from the start";
            Frame(1);
            ASSERT_TRUE(StartedNow(sound));
        }
        EXPECT_GE(shortest, 1000u);
        EXPECT_LE(longest, 2000u);
        // The range is 1000 wide, so 40 independent draws are all but certain to spread over more
        // than half of it, while a fixed period would give 0.
        EXPECT_GT(longest - shortest, 500u);
        const AmbientSound::Instance& last = sound.get_instances().back();
        // The instance keeps its draw t, between 0 and 1, and the default volumes run from 0.2 to
        // 0.7. With t = 0.5 the sound's own volume is 0.45, and the stream gets 0.8 * 0.45 = 0.36.
        EXPECT_FLOAT_EQ(0.8f * (0.2f + 0.5f * last.t), StreamVolume(last.instance))
            << "a random place in the volume range, at the ambient volume";
    });
}

TEST_F(AmbientSounds, ALoopedSoundKeepsOneInstanceWhileEnabled)
{
    RunGame([this] {
        // The manager is held by pointer so that it can be destroyed in the middle of the body,
        // while the test still holds an instance.
        auto ambient = std::make_unique<AmbientSoundManager>();
        AmbientSound& wind = Read(*ambient, "{ name = 'wind', looped = true,"
                                            " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        Frame();
        ASSERT_EQ(1u, wind.get_instances().size());
        auto first = wind.get_instances().front().instance;
        // Three times the length of the beep, so an instance that did not loop would have ended.
        PlayOut(300);
        Frame(5000);
        EXPECT_EQ(1u, wind.get_instances().size());
        EXPECT_EQ(first, wind.get_instances().front().instance);
        EXPECT_FALSE(first->is_complete());

        // Disabling kills the instance at once, but the sound's list lets go of it only in the
        // next frame. Enabling works the same way round: the new instance appears with the next
        // frame.
        wind.set_enabled(false);
        EXPECT_TRUE(first->is_complete());
        Frame();
        EXPECT_TRUE(wind.get_instances().empty());
        wind.set_enabled(true);
        Frame();
        ASSERT_EQ(1u, wind.get_instances().size());
        auto second = wind.get_instances().front().instance;

        ambient->suspend(true);
        // With its instance gone, an enabled looped sound would start another in the next frame.
        // Killing it here makes the suspension visible.
        second->kill();
        Frame();
        EXPECT_TRUE(wind.get_instances().empty()) << "nothing starts while suspended";
        ambient->suspend(false);
        Frame();
        ASSERT_EQ(1u, wind.get_instances().size());
        auto third = wind.get_instances().front().instance;
        ambient.reset();
        EXPECT_TRUE(third->is_complete()) << "the screen's ambience stops with it";
    });
}

// The game switching a sound on or off is told to an observer, once per
// change; reading a sound that starts off is no switch.
TEST_F(AmbientSounds, AnObserverIsToldOfEachSwitch)
{
    // Keeps the switches in the order they are reported, so one comparison at the end checks
    // number, order and names.
    struct Switches : PlayObserver {
        std::vector<std::string> seen;
        void ambient_switched(const str& name, bool on) override
        {
            seen.push_back(std::string(name.c_str()) + (on ? " on" : " off"));
        }
    } observer;
    set_play_observer(&observer);
    RunGame([this] {
        auto ambient = std::make_unique<AmbientSoundManager>();
        AmbientSound& engine = Read(*ambient, "{ name = 'engine', looped = true, enabled = false,"
                                              " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        engine.set_enabled(true);
        // The sound is already on, so this call must add no entry.
        engine.set_enabled(true);
        engine.set_enabled(false);
    });
    // The observer is a local object, so the global pointer to it is cleared before the function
    // returns.
    set_play_observer(nullptr);
    EXPECT_EQ((std::vector<std::string>{"engine on", "engine off"}), observer.seen);
}

TEST_F(AmbientSounds, WithoutFocusOrWhileSuspendedNothingStartsButTheWaitsGoOn)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        // Equal limits fix the period at 500, which lets the test count to the exact millisecond.
        AmbientSound& sound = Read(ambient, "{ minimal_period = 500, maximal_period = 500,"
                                            " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        Manager().set_focus(false);
        Frame();
        // The turn is taken and the wait begins again, although no instance is made.
        EXPECT_TRUE(StartedNow(sound));
        EXPECT_TRUE(sound.get_instances().empty());
        EXPECT_EQ(500u, sound.get_period()) << "periods are still drawn";
        Manager().set_focus(true);
        ambient.suspend(true);
        Frame(500);
        EXPECT_TRUE(StartedNow(sound));
        EXPECT_TRUE(sound.get_instances().empty());
        ambient.suspend(false);
        // The wait runs from the turn missed during the suspension. Resuming neither starts the
        // sound at once nor begins a new wait, so the next start is 500 ms after that turn.
        Frame(499);
        EXPECT_TRUE(sound.get_instances().empty());
        Frame(1);
        EXPECT_EQ(1u, sound.get_instances().size());
    });
}

TEST_F(AmbientSounds, AGadgetNearbyBoostsTheVolume)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        AmbientSound& fixed = Read(ambient, "{ minimal_volume = 0.4, maximal_volume = 0.4,"
                                            " gadget_minimal_volume = 0.8, gadget_maximal_volume = 0.8,"
                                            " reacts_to_gadget = true, position = { x = 100, y = 100 } }");
        struct Case {
            TPoint gadget;
            bool active;
            float volume;
        };
        // The distances are 0, 60, 230, 400 and far beyond. The boost is full up to 60 and gone at
        // 400; 230 is the middle between them and gives 0.6, half way from 0.8 to 0.4. An inactive
        // gadget has no effect even at distance 0.
        const Case cases[] = {
            {TPoint(100, 100), true, 0.8f}, {TPoint(160, 100), true, 0.8f}, {TPoint(100, 330), true, 0.6f},
            {TPoint(500, 100), true, 0.4f}, {TPoint(900, 900), true, 0.4f}, {TPoint(100, 100), false, 0.4f},
        };
        // Both normal volumes are 0.4 and both gadget volumes 0.8, so the draw of 0.5 has no
        // influence on the results.
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(c.volume, fixed.get_volume(0.5f, c.active, c.gadget)) << c.gadget.x << "," << c.gadget.y;

        // The gadget volumes default to twice the normal ones, at most 1.
        AmbientSound& doubled = Read(ambient, "{ reacts_to_gadget = true, position = { x = 0, y = 0 } }");
        EXPECT_FLOAT_EQ(0.4f, doubled.get_volume(0.0f, true, TPoint(0, 0)));
        // The default upper volume 0.7 would double to 1.4 and is cut to 1; the lower one doubles
        // from 0.2 to 0.4.
        EXPECT_FLOAT_EQ(1.0f, doubled.get_volume(1.0f, true, TPoint(0, 0)));

        // Playing instances follow the gadget every frame.
        AmbientSound& played = Read(ambient, "{ looped = true, minimal_volume = 0.5, maximal_volume = 0.5,"
                                             " reacts_to_gadget = true, position = { x = 0, y = 0 },"
                                             " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        Frame();
        auto instance = played.get_instances().front().instance;
        EXPECT_FLOAT_EQ(0.5f, instance->get_volume());
        // The point is 50 away from the sound, inside the distance of full boost. The manager only
        // passes the state on: the playing instance takes it up in the next frame, going from 0.5
        // to the doubled 1.0.
        ambient.update_gadget_state(true, TPoint(30, 40));
        Frame();
        EXPECT_FLOAT_EQ(1.0f, instance->get_volume());
        // The instance reports its own volume, while the stream also has the ambient type volume
        // of 0.8 in it.
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(instance));
    });
}

TEST_F(AmbientSounds, ATimingItemStartsTheSoundOncePerLoopOfItsAnimation)
{
    RunGame([this] {
        // The item set must exist before the sound is read, because an unknown timing_item stops
        // the game.
        mItems.add_items(*mLua.Make("{ { name = 'clock' } }"), "");
        AmbientSoundManager ambient;
        ambient.set_item_manger(&mItems);
        // A minimal_period this high without a maximum would stop the game in an ordinary sound.
        // With a timing item the period is not checked, and the animation alone sets the starts.
        AmbientSound& tick = Read(ambient, "{ timing_item = 'clock', minimal_period = 9999,"
                                           " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        Frame();
        EXPECT_TRUE(tick.get_instances().empty()) << "nothing before the set has an animation";

        TClock clock;
        clock.Start();
        // The two lengths add up to the 500 ms loop that the steps below count in.
        mItems.get_set("clock")->set_animation_sequencer(BasicSequencer::create(50, 450, clock, false));
        // The start writes to the error stream; capturing it keeps the test's output clear and
        // lets the text be checked.
        testing::internal::CaptureStderr();
        Step(0);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find("Index changed"));
        ASSERT_EQ(1u, tick.get_instances().size());
        EXPECT_FALSE(tick.get_instances().back().instance->is_complete());
        Step(300);
        EXPECT_FALSE(StartedNow(tick)) << "no new start within the loop";

        // The next loop began 60 ms ago: the sound would start 60 ms in, a
        // loop later 150 ms in, which is past its end: nothing plays then.
        Step(260);
        // 300 + 260 = 560 ms, so the loop boundary at 500 was passed. Starting 60 ms into a beep
        // of 100 ms leaves 40 ms to play.
        EXPECT_TRUE(StartedNow(tick));
        EXPECT_FALSE(tick.get_instances().back().instance->is_complete());
        Step(590);
        // At 1150 ms in total the start still counts as the sound's turn, although its instance is
        // complete from the beginning.
        EXPECT_TRUE(StartedNow(tick));
        EXPECT_TRUE(tick.get_instances().back().instance->is_complete());
    });
}

TEST_F(AmbientSounds, SoundSequencersFollowTheLastStartOfTheirSound)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        Read(ambient, "{ name = 'bell', minimal_period = 3000, maximal_period = 3000,"
                      " variants = { { sound_file = 'sounds/t/beep.ogg' } } }");
        EXPECT_FALSE(ambient.get_sound("gong"));
        auto entry = mLua.Make("{ ambient_sound = 'bell', animation_duration = 1000 }");
        SequencerPtr swing = SoundSequencer::create(*entry, ambient);
        // The bell's first turn comes with the first frame, whatever time that frame adds, so the
        // progress counts from here.
        Frame(100);
        swing->update_time();
        EXPECT_FLOAT_EQ(0.0f, swing->get_progress());
        Frame(400);
        swing->update_time();
        // 400 ms since the start, out of an animation_duration of 1000.
        EXPECT_FLOAT_EQ(0.4f, swing->get_progress());
        // 400 + 2600 reaches the bell's period of 3000 exactly, so the bell starts again in this
        // frame.
        Frame(2600);
        swing->update_time();
        EXPECT_FLOAT_EQ(0.0f, swing->get_progress()) << "again from the new start";
    });
}

// The reader object a configuration script hands its table to.
struct Environment {
    // Not owned; it has to be set before a script is run, since both methods use it unchecked.
    AmbientSoundManager* ambient;
    void apply(TLuaTable& table) { initialize_standard_sound_environment(table, "sound_environment", *ambient); }
    void apply_absent(TLuaTable& table) { initialize_standard_sound_environment(table, "no_environment", *ambient); }
};

TEST_F(AmbientSounds, AScreensStandardSoundEnvironment)
{
    RunGame([this] {
        AmbientSoundManager ambient;
        Environment environment{&ambient};
        // An environment that is absent altogether is allowed and leaves the music and the sounds
        // as they were. The same script is used again below with the key it does contain.
        run_configuration_script("scripts/sample_sound_environment.lua", &environment, &Environment::apply_absent);
        EXPECT_EQ(0u, Manager().get_music_periode());
        EXPECT_TRUE(ambient.get_sounds().empty());

        run_configuration_script("scripts/sample_sound_environment.lua", &environment, &Environment::apply);
        EXPECT_EQ(4000u, Manager().get_music_periode());
        ASSERT_EQ(2u, Manager().get_music_list().size());
        // The helper assigns the volume types: music for the list, ambient for the variants, as
        // checked below.
        EXPECT_EQ(SOUND_VOLUME_MUSIC, Manager().get_music_list()[0]->get_type());
        ASSERT_TRUE(ambient.get_sound("wind") && ambient.get_sound("birds"));
        EXPECT_EQ(3u, ambient.get_sound("birds")->get_variants().size());
        EXPECT_EQ(SOUND_VOLUME_AMBIENT, ambient.get_sound("wind")->get_variants()[0].sound->get_type());
        // One frame as long as the music period ends the silence before the first piece.
        Frame(4000);
        EXPECT_TRUE(Manager().get_current_music()) << "the music starts after its silence";
        EXPECT_EQ(1u, ambient.get_sound("wind")->get_instances().size());

        // Once the environment is present its music table is required, unlike the environment
        // itself.
        auto no_music = mLua.Make("{ sound_environment = { ambient = {} } }");
        EXPECT_EQ("Required subtable 'music' not found", PanicText([&] { environment.apply(*no_music); }));
        auto sounds = mLua.Make("{ click = 'sounds/t/beep.ogg', nothing = '' }");
        EXPECT_TRUE(initialize_sound(*sounds, "click", false, SOUND_VOLUME_EFFECTS));
        EXPECT_FALSE(initialize_sound(*sounds, "nothing", false, SOUND_VOLUME_EFFECTS));
        // A missing key gives an empty sound and does not stop the game, so callers have to test
        // the result.
        EXPECT_FALSE(initialize_sound(*sounds, "absent", false, SOUND_VOLUME_EFFECTS));

        // A window's style reads the same keys.
        auto description = mLua.Make("{ click = 'sounds/t/beep.ogg',"
                                     "  sound = { music_periode = 250, music = { 'sounds/t/track_a.ogg' } } }");
        TWindowStyle style(description.get());
        EXPECT_TRUE(initialize_sound(style, "click", false, SOUND_VOLUME_EFFECTS));
        EXPECT_FALSE(initialize_sound(style, "absent", false, SOUND_VOLUME_EFFECTS));
        AmbientSoundManager quiet;
        initialize_standard_sound_environment(style, "sound", quiet);
        EXPECT_EQ(250u, Manager().get_music_periode());
        // The style's one piece stands alone; the two pieces from the script are no longer in the
        // list.
        ASSERT_EQ(1u, Manager().get_music_list().size());
        // The style has no ambient table, which is allowed, so the manager stays empty.
        EXPECT_TRUE(quiet.get_sounds().empty());
    });
}

} // namespace
