// Settings over the preferences: defaults of a fresh file, profiles, volume
// quantising, deleting, and the functions the menus' scripts call.

#include "game_fixture.h"
#include "game_platform.h"

#include "src/core/script_globals.h"
#include "src/core/settings.h"

#include <string>

using namespace torvik_interactive;

namespace {

// Each test hands a body to RunWithSettings, which calls it inside Run, between making the
// Settings instance and removing it. The Settings reference is therefore good only inside the
// body. What a body stores outlives its instance, so a second RunWithSettings in the same test
// reads back what the first one wrote; the deleting and the script tests depend on this.
class SettingsTest : public gametest::GamePlatform {
protected:
    // Runs the body with Settings made, and removes them afterwards.
    void RunWithSettings(std::function<void(Settings&)> body)
    {
        Run([&](TPlatform*) {
            Settings::initialize();
            body(*Settings::get_instance());
            Settings::deinitialize();
        });
    }
};

TEST_F(SettingsTest, FreshPreferencesReadTheirDefaults)
{
    RunWithSettings([](Settings& s) {
        // Index 0 is also the answer when there are no profiles, so only user_count tells whether
        // a current profile exists.
        EXPECT_EQ(0u, s.get_current_user());
        EXPECT_EQ(0u, s.user_count());
        EXPECT_FLOAT_EQ(0.8f, s.get_volume(0));
        EXPECT_FALSE(s.get_mute());
        EXPECT_TRUE(s.is_fullscreen()) << "the first run is full screen";
        EXPECT_STREQ("unknown", s.get_curent_user_name().c_str());
    });
}

TEST_F(SettingsTest, NewProfilesTakeTheCurrentProfilesSoundSettings)
{
    RunWithSettings([](Settings& s) {
        s.create_user("Ann");
        EXPECT_EQ(1u, s.user_count());
        EXPECT_EQ(0u, s.get_current_user());
        // The first profile has no earlier one to copy from. Its volume 0 is 0.75, not the 0.8
        // read while there were no profiles.
        EXPECT_FLOAT_EQ(0.75f, s.get_volume(0));
        EXPECT_FLOAT_EQ(0.8f, s.get_volume(6));
        EXPECT_FALSE(s.get_mute());

        s.set_volume(2, 0.3f);
        s.set_mute(true);
        // create_user makes the new profile current, so the reads below are Bo's, although 0.3 and
        // the mute were set on Ann.
        s.create_user("Bo");
        EXPECT_EQ(1u, s.get_current_user());
        EXPECT_STREQ("Bo", s.get_curent_user_name().c_str());
        EXPECT_FLOAT_EQ(0.3f, s.get_volume(2));
        EXPECT_TRUE(s.get_mute());
        EXPECT_TRUE(s.user_exists("Ann"));
        EXPECT_FALSE(s.user_exists("Cy"));
        s.set_curent_user_name("Bob");
        EXPECT_STREQ("Bob", s.get_user_name(1).c_str());
    });
}

TEST_F(SettingsTest, VolumesAreQuantisedToThousandths)
{
    RunWithSettings([](Settings& s) {
        // 0.8004 becomes 800 thousandths, the same as the default 0.8, so nothing is written and
        // the read returns its fallback of -1.
        s.set_volume(1, 0.8004f);
        EXPECT_EQ(-1, s.get_preference_int("volume_1", -1, 0)) << "the same quantised value stores nothing";
        // 456.7 thousandths are cut to 456, not rounded to 457.
        s.set_volume(1, 0.4567f);
        EXPECT_EQ(456, s.get_preference_int("volume_1", -1, 0));
        s.set_volume(1, 7.0f);
        EXPECT_FLOAT_EQ(1.0f, s.get_volume(1));
    });
}

TEST_F(SettingsTest, DeletingAProfileMovesTheCurrentOne)
{
    struct Case {
        unsigned current, deleted, expected;
    };
    // Deleting below the current index moves it down by one, so the same profile stays current (3
    // becomes 2 when 1 goes). Deleting above it changes nothing, and deleting the current profile
    // 1 selects 0.
    const Case cases[] = {{3, 1, 2}, {1, 2, 1}, {1, 1, 0}, {0, 3, 0}};
    for (const Case& c : cases) {
        RunWithSettings([&](Settings& s) {
            // The three profiles left by the previous case are still stored. They must go first,
            // or a to d would not get the indices 0 to 3.
            while (s.user_count())
                s.delete_user(0);
            for (const char* name : {"a", "b", "c", "d"})
                s.create_user(name);
            s.set_current_user(c.current);
            s.delete_user(c.deleted);
            EXPECT_EQ(c.expected, s.get_current_user()) << c.current << " " << c.deleted;
        });
        // Read back from the file: the deletion was written at once.
        RunWithSettings([&](Settings& s) {
            EXPECT_EQ(3u, s.user_count()) << "deleting " << c.deleted << " with " << c.current << " current";
        });
    }
}

TEST_F(SettingsTest, ScriptsSeeTheFourteenFunctions)
{
    RunWithSettings([](Settings&) {
        // Statements are wrapped in a function called on the spot, so that the text remains a
        // single expression with a result.
        EXPECT_EQ("1", gametest::LuaResult("(function() create_user('Ann'); return get_user_count() end)()"));
        EXPECT_EQ("Ann", gametest::LuaResult("get_current_user_name()"));
        EXPECT_EQ("Ann", gametest::LuaResult("get_user_name(0)"));
        EXPECT_EQ("0", gametest::LuaResult("get_current_user()"));
        EXPECT_EQ("0.5", gametest::LuaResult("(function() set_volume(0, 0.5); return get_volume(0) end)()"));
        EXPECT_EQ("true", gametest::LuaResult("(function() set_mute(true); return get_mute() end)()"));
        EXPECT_EQ("Zed", gametest::LuaResult("(function() set_current_user_name('Zed'); return get_user_name(0) end)()"));
        EXPECT_EQ("false", gametest::LuaResult("(function() set_fullscreen(false); return is_fullscreen() end)()"));
        EXPECT_EQ("0", gametest::LuaResult("(function() create_user('B'); set_current_user(0); delete_user(1); "
                                 "return get_current_user() end)()"));
    });
    RunWithSettings([](Settings& s) {
        // The fallback passed is true, so false can only come from a stored value.
        EXPECT_FALSE(s.get_preference_bool("fullscreen", true, -1)) << "the display mode was stored";
        EXPECT_TRUE(s.get_mute());
    });
    Run([](TPlatform*) {
        EXPECT_EQ("nil", gametest::LuaResult("get_user_count")) << "no settings, no functions";
    });
}

} // namespace
