/*
 * Prepares a scratch assets folder, a script-driven dialog and short text summaries for widget
 * tests. The constructor writes the images and sounds and rescans the resources; Open then starts
 * a script that builds the dialog and collects messages in the global gSeen, which Seen reads and
 * empties. Open has to come before Seen.
 */
#include "window/widget_fixture.h"

#include "image_fixtures.h"

#include "core/file/file.h"

#include <png.h>

#include <fstream>
#include <sstream>

namespace wintest {

namespace {

std::string Bytes(const TBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Black on the left half, white on the right.
std::string HalfBlackPng(int width, int height)
{
    // At width 64, columns 0 to 31 are black; an odd width gives its middle column to white.
    TPngFixture png;
    png.width = width;
    png.height = height;
    png.colourType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            png.samples.insert(png.samples.end(), 3, x < width / 2 ? 0 : 255);
    return Bytes(WritePng(png));
}

// A file that cannot be opened yields an empty string, with no error raised here.
std::string DataFile(const char* name)
{
    std::ifstream in(std::string(KX_DATA_DIR) + "/assets/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

WidgetTest::WidgetTest()
{
    mFolder->MakeFolder("assets/w");
    const struct {
        const char* name;
        int width, height;
        uint32_t argb;
    } images[] = {
        {"n", 64, 32, 0xFFC00000}, {"p", 64, 32, 0xFF00C000}, {"r", 64, 32, 0xFF0000C0},
        {"onr", 64, 32, 0xFFC0C000}, {"top", 20, 8, 0xFF808080}, {"mid", 20, 8, 0xFF606060},
        {"bot", 20, 8, 0xFF404040}, {"thumb", 16, 24, 0xFFFFFFFF}, {"thumbr", 16, 24, 0xFFFFFF00},
        {"wide", 100, 40, 0xFF102030}, {"odd", 101, 51, 0xFF102030}, {"full", 800, 600, 0xFF203040},
    };
    for (const auto& image : images)
        mFolder->Write(std::string("assets/w/") + image.name + ".png",
                       Bytes(WriteSolidPng(image.width, image.height, image.argb)));
    mFolder->Write("assets/w/mask.png", HalfBlackPng(64, 32));
    mFolder->Write("assets/w/click.ogg", DataFile("sounds/click.ogg"));
    mFolder->Write("assets/w/roll.ogg", DataFile("sounds/click.ogg"));
    // The rescan has to follow the last Write, or the resource list would lack the new files.
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
    mScript->AddWindowType("Slider", TSlider::ClassId());
}

void WidgetTest::Open(const std::string& children)
{
    // The children are pasted into a Lua table constructor, so they must be valid table fields.
    // The loop never ends; a nil message is skipped.
    Start("gSeen = {}\n"
          "gModal = PushModal('dlg')\n"
          "MakeDialog{\n" + children + "\n}\n"
          "while true do\n"
          "  local m = WaitForMessage()\n"
          "  if m then table.insert(gSeen, m.type .. ' ' .. m.name) end\n"
          "end\n");
}

std::string WidgetTest::Seen()
{
    // Reading and clearing happen in one chunk, so a message is reported once.
    return Eval("local s = table.concat(gSeen, ';') gSeen = {} return s");
}

void WidgetTest::PointAndClick(int x, int y)
{
    Move(x, y);
    Click(x, y);
}

TButton* WidgetTest::ButtonNamed(const char* name)
{
    return TWindow::GetCast<TButton>(Find(name));
}

TSlider* WidgetTest::SliderNamed(const char* name)
{
    return TWindow::GetCast<TSlider>(Find(name));
}

std::string WidgetTest::Look(TButton* button)
{
    // A failed lookup or cast becomes a readable mismatch instead of a crash.
    if (!button)
        return "no button";
    return "state " + std::to_string(button->GetState()) + " layer " + std::to_string(button->GetCurrentLayer()) +
           (button->IsOn() ? " on" : " off");
}

} // namespace wintest
