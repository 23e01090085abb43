// The game sound manager on the master clock: volumes and ducking, focus,
// tags and requester voices, the Lua entry, and the music: picks, silences,
// cross-fades and saved playlists.

#include "sound_world.h"

#include "core/sound/sound_manager.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/settings.h"
#include "src/core/sound/sound_helpers.h"

#include "ogg_writer.h"

using namespace torvik_interactive;
using namespace soundworld;

namespace {

using Playlist = ExtendedSoundManager::Playlist;

ExtendedSoundPtr Track(const char* file)
{
    return ExtendedSound::create(file, true, SOUND_VOLUME_MUSIC);
}

class GameSoundManager : public GameSoundTest {
protected:
    // The file of the track playing now.
    std::string CurrentTrack()
    {
        // A track that is fading out after a playlist change can still be current here, whereas
        // fade_out_music gives the track up at once and so leads to "(none)".
        const auto& music = Manager().get_current_music();
        return music ? music->get_sound()->get_file().c_str() : "(none)";
    }
    // Ends the current track at once, as if it had played out.
    void EndTrack()
    {
        // There must be a current track, as the pointer is used unchecked. The frame lets the
        // manager notice the end; with a silence of 0 it starts the next track in that same frame,
        // so callers can read it straight away.
        Manager().get_current_music()->kill();
        Frame();
    }
};

TEST_F(GameSoundManager, DuckingMovesAQuarterPerSecondAndSparesChildItemsAndNotes)
{
    RunGame([this] {
        ExtendedSoundManager& manager = Manager();
        EXPECT_FLOAT_EQ(0.8f, manager.get_volume(SOUND_VOLUME_MUSIC));
        manager.enable_music_based_gameplay(true);
        Frame(1500);
        // 1.5 s at 0.25 per second takes 0.375 off the full multiplier of 1, which leaves 0.625.
        EXPECT_FLOAT_EQ(0.625f, manager.get_duck_multiplier());
        manager.enable_music_based_gameplay(false);
        Frame(1500);
        EXPECT_FLOAT_EQ(1.0f, manager.get_duck_multiplier()) << "back up in as long";

        // Started before the ducking, so the stream volume checked below shows that sounds already
        // playing follow the multiplier too.
        auto effect = ExtendedSound::create(BEEP, false, SOUND_VOLUME_EFFECTS)->play(true, 0.5f, 0, 0, 0, nullptr);
        manager.enable_music_based_gameplay(true);
        Frame(2000);
        // Four seconds in all would bring the multiplier from 1 down to 0, but it stops at the
        // target of 0.25, which it reaches after three.
        Frame(2000);
        EXPECT_FLOAT_EQ(0.25f, manager.get_duck_multiplier()) << "never past the target";
        // The set volume of 0.8 times the multiplier of 0.25. Child items and notes below keep
        // their 0.8.
        EXPECT_FLOAT_EQ(0.2f, manager.get_volume(SOUND_VOLUME_MUSIC));
        EXPECT_FLOAT_EQ(0.2f, manager.get_volume(SOUND_VOLUME_VOICE));
        EXPECT_FLOAT_EQ(0.8f, manager.get_volume(SOUND_VOLUME_CHILD_ITEMS));
        EXPECT_FLOAT_EQ(0.8f, manager.get_volume(SOUND_VOLUME_NOTES));
        // Three factors meet in the stream: 0.5 given to play, 0.8 for effects and 0.25 for
        // ducking make 0.1.
        EXPECT_FLOAT_EQ(0.1f, StreamVolume(effect));
        // A type outside the known ones reads as volume 0 instead of failing.
        EXPECT_FLOAT_EQ(0.0f, manager.get_volume(SoundVolumeTypes(7)));
    });
}

TEST_F(GameSoundManager, VolumesApplyAtOnceAndReachTheEngine)
{
    RunGame([this] {
        ExtendedSoundManager& manager = Manager();
        // The engine knows each game volume type under the game's number plus 1000.
        EXPECT_FLOAT_EQ(0.8f, TSoundManager::GetInstance()->GetVolume(1000 + SOUND_VOLUME_AMBIENT));
        auto effect = ExtendedSound::create(BEEP, false, SOUND_VOLUME_EFFECTS)->play(true, 0.5f, 0, 0, 0, nullptr);
        // The stream gets the sound's own 0.5 times the type's 0.8.
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(effect));
        // The same value again changes nothing, not even for a frame: the
        // engine would write its own master x type volume.
        manager.set_volume(SOUND_VOLUME_EFFECTS, 0.8f);
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(effect));
        manager.set_volume(SOUND_VOLUME_EFFECTS, 0.3f);
        EXPECT_FLOAT_EQ(0.3f, TSoundManager::GetInstance()->GetVolume(1000 + SOUND_VOLUME_EFFECTS));
        // The engine's type volume changes within set_volume; the stream is checked after a frame,
        // when it holds the sound's own share again: 0.5 x 0.3 = 0.15.
        Frame();
        EXPECT_FLOAT_EQ(0.15f, StreamVolume(effect));
        manager.set_volume(SoundVolumeTypes(9), 0.1f);  // no such type: ignored

        manager.set_focus(false);
        EXPECT_FALSE(ExtendedSoundManager::has_focus());
        // The volume is changed while the focus is away. Once it returns, the stream must hold the
        // new value, 1.0 x 0.3, without a frame in between.
        effect->set_volume(1.0f);
        manager.set_focus(true);
        EXPECT_TRUE(ExtendedSoundManager::has_focus());
        EXPECT_FLOAT_EQ(0.3f, StreamVolume(effect));
    });
}

TEST_F(GameSoundManager, TagsStopGroupsOfSoundsAndRequesterVoicesReplaceEachOther)
{
    // Declared outside the body, so the bytes outlive the manager and the engine, which RunGame
    // takes down only after the body has returned.
    std::string voice = kxtools::EncodeOgg(kxtools::Tone(0.5, 22050, 1, 300.0, 0.5), 22050, 1);
    RunGame([&] {
        // The requester voice is asked for as "hello" alone; the folder and the extension are
        // added on the way to this file name.
        TFile::AddMemoryFile("sounds/vo/hello.ogg", &voice[0], unsigned(voice.size()));
        ExtendedSoundPtr beep = ExtendedSound::create(BEEP, false, SOUND_VOLUME_EFFECTS);
        Counter done;
        auto tagged = beep->play(true, 1.0f, 7, 0, 0, done.callback());
        auto other = beep->play(true, 1.0f, 0, 0, 0, nullptr);
        auto first = start_requester_voice("hello");
        ASSERT_TRUE(first);
        EXPECT_EQ(REQUESTER_VOICE_TAG, first->get_tag());
        EXPECT_EQ(SOUND_VOLUME_VOICE, first->get_sound()->get_type());
        auto second = start_requester_voice("hello");
        EXPECT_TRUE(first->is_complete()) << "a new voice stops the one before";
        EXPECT_FALSE(start_requester_voice("absent"));
        EXPECT_TRUE(second->is_complete()) << "so does a voice that cannot be found";
        EXPECT_FALSE(start_requester_voice(""));

        Manager().kill_sounds_with_tag(7);
        EXPECT_TRUE(tagged->is_complete());
        EXPECT_FALSE(other->is_complete());
        // Only the untagged beep is left: the tagged one and both voices have gone from the list
        // without waiting for a frame.
        EXPECT_EQ(1u, Manager().get_instances().size());
        Frame();
        // A killed sound does not run its completion callback, neither at the kill nor in the
        // frame after it.
        EXPECT_EQ(0, done.runs);
        Manager().kill_sounds();
        EXPECT_TRUE(other->is_complete());
        EXPECT_TRUE(Manager().get_instances().empty());
    });
}

TEST_F(GameSoundManager, LuaPlaysFromTheDatabase)
{
    RunGame([] {
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        lua_State* L = script->GetState();
        // Runs the call as Lua code and reads its outcome back through a global. The stack is
        // emptied first, so nothing the chunk left there gets in the way; false and nil both count
        // as not played.
        auto result = [&](const char* call) {
            script->DoLuaString((std::string("result = ") + call).c_str());
            lua_settop(L, 0);
            lua_getglobal(L, "result");
            bool played = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
            return played;
        };
        EXPECT_FALSE(result("play_from_database('nothing', false, 1, 0, 0)"));
        EXPECT_FALSE(result("play_from_database('none', false, 1, 0, 0)"));
        // Missing numbers are 0: the sound starts, silent.
        EXPECT_TRUE(result("play_from_database('beep')"));
        // New instances are added at the end of the list, so the last one is the sound just
        // started.
        auto silent = ExtendedSoundManager::get_initialized_instance().get_instances().back();
        EXPECT_FLOAT_EQ(0.0f, silent->get_volume());
        // The tag of -3 arrives as 0, and a last number too large for 32 bits does not keep the
        // sound from starting.
        EXPECT_TRUE(result("play_from_database('beep', true, 0.5, -3, 1e12)"));
        auto looped = ExtendedSoundManager::get_initialized_instance().get_instances().back();
        EXPECT_FLOAT_EQ(0.5f, looped->get_volume());
        EXPECT_EQ(0u, looped->get_tag());

        // RunGame calls deinitialize once more after the body, so a second call has to be
        // harmless. The two instances are held here and can still be asked for their state.
        ExtendedSoundManager::deinitialize();
        lua_getglobal(L, "play_from_database");
        EXPECT_TRUE(lua_isnil(L, -1)) << "the global goes with the manager";
        lua_pop(L, 1);
        EXPECT_TRUE(silent->is_complete() && looped->is_complete());
    });
}

TEST_F(GameSoundManager, TracksWaitTheSilenceBetweenThem)
{
    RunGame([this] {
        // Set before the list, so the first track waits the silence as well: nothing at 499 ms,
        // the track at 500.
        Manager().set_music_periode(500);
        Manager().set_music_list(Playlist{Track(TRACK_A)});
        Frame(499);
        EXPECT_EQ("(none)", CurrentTrack());
        Frame(1);
        EXPECT_EQ(TRACK_A, CurrentTrack());
        auto first = Manager().get_current_music();
        // PlayOut moves the audio but not the clock or the manager's tasks, so the track is
        // complete here while the manager has yet to notice.
        PlayOut(2000);
        EXPECT_TRUE(first->is_complete());
        Frame();  // the frame that sees the end starts the silence
        Frame(499);
        EXPECT_EQ("(none)", CurrentTrack());
        Frame(1);
        EXPECT_EQ(TRACK_A, CurrentTrack()) << "a one-track list plays it again";
        // The repeat is a new instance of the same sound, not the finished one started again.
        EXPECT_NE(first, Manager().get_current_music());
    });
}

TEST_F(GameSoundManager, TrackPicksNeverRepeatWhileThereIsAChoice)
{
    RunGame([this] {
        Manager().set_music_list(Playlist{Track(TRACK_A), Track(TRACK_B)});
        std::string order;
        for (int i = 0; i < 4; ++i) {
            Frame();
            // Character 15 of "sounds/t/track_a.ogg" is the letter that tells the tracks apart,
            // here "a".
            order += CurrentTrack().substr(15, 1);
            EndTrack();
        }
        EXPECT_EQ("abab", order) << "two tracks alternate";

        Manager().set_music_list(Playlist{Track(TRACK_A), Track(TRACK_B), Track(TRACK_C)});
        // A fixed seed makes the 60 picks the same on each run, so the check that all three tracks
        // come cannot fail by chance.
        ExtendedSoundManager::get_random_generator().Seed(27);
        std::string previous = CurrentTrack();
        std::map<std::string, int> picks;
        for (int i = 0; i < 60; ++i) {
            EndTrack();
            std::string track = CurrentTrack();
            EXPECT_NE(previous, track);
            ++picks[track];
            previous = track;
        }
        EXPECT_EQ(3u, picks.size()) << "every track comes";

        // Every entry names the last track: it is taken again rather than
        // drawn for ever.
        Manager().set_music_list(Playlist{Track(TRACK_C), Track(TRACK_C), Track(TRACK_C)});
        EndTrack();
        // By this second end the track just played is certainly C, so no entry differs from it and
        // a search for another one would not finish.
        EndTrack();
        EXPECT_EQ(TRACK_C, CurrentTrack());
    });
}

TEST_F(GameSoundManager, ANewPlaylistCrossFadesUnlessTheTrackWouldStay)
{
    RunGame([this] {
        Manager().set_music_list(Playlist{Track(TRACK_A)});
        Frame();
        auto a = Manager().get_current_music();
        Manager().set_music_list(Playlist{Track(TRACK_A)});
        EXPECT_EQ(a, Manager().get_current_music()) << "the same file goes on";
        EXPECT_FALSE(a->is_fading_out());

        // With A playing, B is the only entry that brings a change. It starts inside the call,
        // without a frame or a silence.
        Manager().set_music_list(Playlist{Track(TRACK_A), Track(TRACK_B)});
        auto b = Manager().get_current_music();
        EXPECT_EQ(TRACK_B, CurrentTrack());
        EXPECT_TRUE(a->is_fading_out());
        // Halfway through the 2 s cross-fade both tracks stand at half of the music volume: 0.8 x
        // 0.5 = 0.4.
        Frame(1000);
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(a));
        EXPECT_FLOAT_EQ(0.4f, StreamVolume(b));
        Frame(1000);
        EXPECT_TRUE(a->is_complete());
        EXPECT_FLOAT_EQ(0.8f, StreamVolume(b));

        // An empty list fades the track out and starts nothing; the fading
        // track stays current until it has gone.
        Manager().set_music_list(Playlist{});
        EXPECT_EQ(b, Manager().get_current_music());
        Frame(2000);
        EXPECT_TRUE(b->is_complete());
        Frame(5000);
        EXPECT_EQ("(none)", CurrentTrack());
    });
}

TEST_F(GameSoundManager, SavedPlaylistsComeBackWithTheirSilence)
{
    RunGame([this] {
        ExtendedSoundManager& manager = Manager();
        manager.pop_music_list();  // nothing saved: nothing happens
        manager.set_music_periode(300);
        manager.set_music_list(Playlist{Track(TRACK_A)});
        Frame(300);
        auto a = manager.get_current_music();
        // Saves the silence together with the list; both are replaced below and must return with
        // the pop.
        manager.push_music_list();
        manager.set_music_periode(0);
        manager.set_music_list(Playlist{Track(TRACK_B)});
        EXPECT_EQ(TRACK_B, CurrentTrack());
        // Lets the cross-fade finish, so that A has ended and the pop has to start it afresh.
        Frame(2000);
        EXPECT_TRUE(a->is_complete());

        manager.pop_music_list();
        EXPECT_EQ(300u, manager.get_music_periode());
        EXPECT_EQ(TRACK_A, CurrentTrack()) << "back with a cross-fade";
        EXPECT_TRUE(manager.get_music_list().size() == 1 && manager.get_music_list()[0]->is_same(Track(TRACK_A)));
        // The first pop used up the only saved entry, so this one leaves the music as it is.
        manager.pop_music_list();
        EXPECT_EQ(TRACK_A, CurrentTrack());
    });
}

TEST_F(GameSoundManager, FadingOutTheMusicLetsItGoAndWaitsAFullSilence)
{
    RunGame([this] {
        ExtendedSoundManager& manager = Manager();
        manager.set_music_list(Playlist{Track(TRACK_A), Track(TRACK_B)});
        Frame();
        auto a = manager.get_current_music();
        // A is already playing, so the new silence matters only for the track after it.
        manager.set_music_periode(1000);
        Frame(200);
        manager.fade_out_music(500);
        // The manager lets go of the track at once while the instance fades on by itself, unlike
        // an empty playlist, which keeps the fading track current.
        EXPECT_FALSE(manager.get_current_music());
        EXPECT_FALSE(a->is_complete());
        Frame(500);
        EXPECT_TRUE(a->is_complete());
        // The silence counts from the call to fade_out_music, so the fade is part of it: 500 + 499
        // is 1 ms short of 1000.
        Frame(499);
        EXPECT_EQ("(none)", CurrentTrack());
        Frame(1);
        // The manager still knows that A came last, although it let it go, and picks the other
        // track.
        EXPECT_EQ(TRACK_B, CurrentTrack());
    });
}

} // namespace

TEST_F(GameSoundManager, TheProfilesSettingsReachTheSoundLayer)
{
    RunGame([this] {
        Settings::initialize();
        Settings& settings = *Settings::get_instance();
        settings.create_user("Ann");
        settings.set_volume(SOUND_VOLUME_MUSIC, 0.25f);
        settings.set_volume(SOUND_VOLUME_VOICE, 0.5f);
        settings.set_mute(true);
        settings.configure_for_current_user();
        EXPECT_FLOAT_EQ(0.25f, Manager().get_volume(SOUND_VOLUME_MUSIC));
        EXPECT_FLOAT_EQ(0.5f, Manager().get_volume(SOUND_VOLUME_VOICE));
        EXPECT_TRUE(Manager().is_muted());
        // Taken down inside the body, while the sound manager the settings were applied to still
        // exists. The checks above are EXPECTs, which carry on after a failure, so this line is
        // reached.
        Settings::deinitialize();
    });
}
