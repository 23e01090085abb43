// Sound databases: variants drawn with equal chances, names without
// variants, the definitions that stop the game, and the game's own common
// database.

#include "sound_world.h"

#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_database.h"

using namespace torvik_interactive;
using namespace soundworld;
using gametest::PanicText;

namespace {

class SoundDatabases : public GameSoundTest {};

TEST_F(SoundDatabases, PlayingANameDrawsOneOfItsVariants)
{
    RunGame([this] {
        const SoundDatabase& database = Manager().get_database();
        ASSERT_EQ(2u, database.get_variants("pair").size());
        EXPECT_TRUE(database.get_variants("pair")[0]->is_same(database.get_variants("beep")[0]))
            << "a file named twice is one sound";
        std::map<std::string, int> picks;
        for (int i = 0; i < 400; ++i) {
            auto instance = ExtendedSoundManager::play_from_database("pair", false, 1.0f, 0, 0);
            // Both definitions of "pair" lead to different files, so the file name tells which
            // variant was drawn.
            ++picks[instance->get_sound()->get_file().c_str()];
            instance->kill();
        }
        // With equal chances, 400 draws give 200 of each on average with a standard deviation of
        // 10, so the margin of 40 is four deviations wide.
        EXPECT_NEAR(200, picks[BEEP], 40);
        EXPECT_NEAR(200, picks[BOOP], 40);

        // No variants, a variant with an empty file name and a name that is not defined all give a
        // null instance. Only contains, below, tells a defined name from an undefined one.
        for (const char* name : {"none", "blank", "unknown"})
            EXPECT_FALSE(ExtendedSoundManager::play_from_database(name, false, 1.0f, 0, 0)) << name;
        EXPECT_TRUE(database.contains("blank"));
        EXPECT_FALSE(database.contains("unknown"));

        auto looped = ExtendedSoundManager::play_from_database("beep", true, 1.0f, 0, 0);
        // The beep lasts 100 ms, so 500 ms of mixing would end it several times over if it did not
        // loop.
        PlayOut(500);
        Frame();
        EXPECT_FALSE(looped->is_complete()) << "a looped sound plays until it is killed";
    });
}

TEST_F(SoundDatabases, MalformedDefinitionsStopTheGame)
{
    RunGame([] {
        gametest::LuaTables lua;
        SoundDatabase database;
        database.add_definitions(*lua.Make("{ beep = { 'sounds/t/beep.ogg' } }"));
        // The second table is added to the same database, where the name already exists; that it
        // gives another file makes no difference.
        EXPECT_EQ("Name 'beep' used more than once for single sound database",
                  PanicText([&] { database.add_definitions(*lua.Make("{ beep = { 'sounds/t/boop.ogg' } }")); }));
        // This file is not among the memory files RunGame registers, so adding the definition
        // already panics, before anything is played.
        EXPECT_EQ("Unable to open sound file 'sounds/t/gone.ogg'",
                  PanicText([&] { database.add_definitions(*lua.Make("{ gone = { 'sounds/t/gone.ogg' } }")); }));
    });
}

TEST_F(SoundDatabases, TheGamesCommonDatabaseHoldsTheNamesItPlays)
{
    RunGame([] {
        // The null definitions passed to RunGame leave the script in the data directory as the
        // manager's source, so these checks break when that script renames or drops a name.
        const SoundDatabase& database = ExtendedSoundManager::get_initialized_instance().get_database();
        for (const char* name : {"button_click", "button_click_alt", "vortex_return", "item_click",
                                 "empty_scene_click", "put", "improper_completed", "reward_open", "sparks"})
            EXPECT_EQ(1u, database.get_variants(name).size()) << name;
        EXPECT_EQ(2u, database.get_variants("take").size());
        // These names are defined but have nothing to play. The contains check proves that they
        // are present, which an empty list does not show by itself.
        EXPECT_TRUE(database.get_variants("no_sound").empty() && database.contains("no_sound"));
        EXPECT_TRUE(database.get_variants("no_sound_file").empty() && database.contains("no_sound_file"));
        EXPECT_TRUE(ExtendedSoundManager::play_from_database("button_click", false, 1.0f, 0, 0));
    }, nullptr);
}

} // namespace
