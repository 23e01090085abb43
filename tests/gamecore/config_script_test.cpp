// Readers that need the running engine: configuration scripts in the window
// script's state, string-table lookups and text descriptions.

#include "game_fixture.h"
#include "game_platform.h"

#include "core/render/text_graphic.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/xml/string_table.h"
#include "src/core/config_readers.h"
#include "src/core/localize.h"

#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// The size expected below is 2, because the named field is not part of the array that holds 3 and
// 4. The string is not const since its buffer is registered through a writable pointer.
std::string gReturnsTable = "return { name = 'scenes', 3, 4 }";
// A script that runs without error but returns no table, which is a different failure from a
// missing file.
std::string gReturnsNumber = "return 42";

// Stands in for the engine's own readers: the table arrives by reference through a member function
// pointer, and what is needed from it is copied into the members. The default "?" would reveal a
// table without a name.
struct Reader {
    std::string name;
    int size = 0;
    void read(TLuaTable& table)
    {
        name = table.GetString("name", "?").c_str();
        size = table.GetSize();
    }
};

void AddFile(const char* name, std::string& text)
{
    // Hands over the string's own buffer with its length, leaving out the terminating zero.
    TFile::AddMemoryFile(name, &text[0], unsigned(text.size()));
}

class GameReaders : public gametest::GamePlatform {};

TEST_F(GameReaders, ConfigurationScriptsYieldATableOrPanicNamingTheFile)
{
    Run([](TPlatform* platform) {
        AddFile("config/good.lua", gReturnsTable);
        AddFile("config/number.lua", gReturnsNumber);
        lua_State* L = platform->GetWindowManager()->GetScript()->GetState();
        // The state belongs to the window script, so anything left on its stack would stay there
        // for the scripts that run later. The height is compared after the good file and again
        // after both panics.
        int top = lua_gettop(L);

        Reader reader;
        run_configuration_script("config/good.lua", &reader, &Reader::read);
        EXPECT_EQ("scenes", reader.name);
        EXPECT_EQ(2, reader.size);
        EXPECT_EQ(top, lua_gettop(L)) << "the script stack is left as it was found";

        // Both failures come after a successful run on purpose, when a stale result could be
        // mistaken for theirs.
        EXPECT_EQ("Configuration script 'config/number.lua' did not yield a table",
                  PanicText([&] { run_configuration_script("config/number.lua", &reader, &Reader::read); }));
        // The earlier script's table is not taken for a file that fails.
        EXPECT_EQ("Configuration script 'config/absent.lua' did not yield a table",
                  PanicText([&] { run_configuration_script("config/absent.lua", &reader, &Reader::read); }));
        EXPECT_EQ(top, lua_gettop(L));
    });
}

// The first cell of a row is the label and the second its text; %1% is replaced by the first
// argument given to localize.
const char kStrings[] =
    "<Workbook><Worksheet><Table>\n"
    "<Row><Cell><Data>greeting</Data></Cell><Cell><Data>Hello %1%</Data></Cell></Row>\n"
    "<Row><Cell><Data>title</Data></Cell><Cell><Data>The Title</Data></Cell></Row>\n"
    "</Table></Worksheet></Workbook>\n";

TEST_F(GameReaders, LocalizedTextsAndTheirAlternatives)
{
    Run([](TPlatform* platform) {
        // One less than sizeof, so the terminating zero is not parsed as part of the XML.
        platform->GetStringTable()->MergeBuffer(kStrings, sizeof kStrings - 1);
        EXPECT_STREQ("Hello Ann", localize("greeting", "Ann").c_str());
        testing::internal::CaptureStderr();
        // An unknown label gives a visible placeholder instead of an empty text, and the label is
        // logged.
        EXPECT_STREQ("#####", localize("nothing").c_str());
        // The first label has no row, so the second supplies the text. That miss is expected and
        // kept out of the log, which relies on mQuiet being set back afterwards.
        EXPECT_STREQ("Hello Bo", localize_with_alternative("egypt_greeting", "greeting", "Bo").c_str());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find("'nothing'"));
        EXPECT_EQ(std::string::npos, log.find("egypt_greeting")) << "the first label may be missing";
        EXPECT_FALSE(platform->GetStringTable()->mQuiet) << "the switch is restored";
    });
}

TEST_F(GameReaders, TextDescriptionsAreLocalisedAndPlaced)
{
    Run([](TPlatform* platform) {
        platform->GetStringTable()->MergeBuffer(kStrings, sizeof kStrings - 1);
        gametest::LuaTables lua;
        auto table = lua.Make("{caption = {text = 'title', x = 10, y = 20, width = 300, height = 40}}");
        TRect rect;
        TTextGraphic* text = initialize_text(rect, *table, "caption");
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("The Title", text->GetText().c_str());
        // The rectangle holds corners, not a size: 10 + 300 = 310 and 20 + 40 = 60.
        EXPECT_EQ(TRect(10, 20, 310, 60), rect);
        TTextGraphic::Destroy(text);
        // A missing key means there is no text at all, while the empty description below still
        // gives a graphic the caller has to destroy.
        EXPECT_EQ(nullptr, initialize_text(rect, *table, "absent"));

        auto plain = lua.Make("{}");
        // Without a key the table itself is the description. With no fields set, the text is empty
        // and the rectangle is the full 800 by 600.
        TTextGraphic* empty = initialize_text(rect, *plain);
        EXPECT_EQ(TRect(0, 0, 800, 600), rect);
        EXPECT_STREQ("", empty->GetText().c_str());
        TTextGraphic::Destroy(empty);

        // No text takes no height. The other heights are compared with each other rather than with
        // fixed numbers, so the test does not depend on the metrics of the font.
        EXPECT_EQ(0, get_requester_text_height("", 300, 600, 1, "fonts/arial.mvec", 17));
        EXPECT_GT(get_requester_text_height("Two\nlines", 300, 600, 1, "fonts/arial.mvec", 17),
                  get_requester_text_height("One", 300, 600, 1, "fonts/arial.mvec", 17));
    });
}

} // namespace
