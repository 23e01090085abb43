// Fuzzes a scene's record as the scene reads it back: the input is one
// 740-byte scene record of the game-state record (shorter inputs are filled
// with zeros). The scene it belongs to, named by the record itself (another
// name chooses a scene by its first letter and is replaced), opens as the
// main loop opens it: its description is read, the record restored by the
// scene screen and by the scene's own task, and the whole stored again.
//
// The panics the game gives a damaged record are outcomes like any other.
// But what a scene stored, it must open again: a second opening from the
// stored record may not panic.
#include "game_engine.h"

#include "core/window/window_script.h"
#include "core/render/texture.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/window_style.h"
#include "src/game/screen_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

// The scene files of assets/scenes the main loop opens, and the plain scene
// screen of the fixture.
const char* const SCENES[] = {
    "callistrax_home", "cavemen",         "charles_orlwick",       "china_wall",        "egypt",
    "first_computer",  "first_tv",        "fixture_scene",         "grauvelth",         "marvenholts_apartment",
    "moon_landing",    "quillmark",       "sistine_chapel",        "stellicks_observatory", "the_barn",
    "the_galleon",     "thomas_tellamy",  "titanic",               "troy",              "valloiser_brothers",
    "vanderlisks_atelier", "velkors",
};
constexpr size_t SCENE_COUNT = sizeof SCENES / sizeof SCENES[0];

// The scene's window description, read once from its scene file and kept
// in a global of the window script: the file hands MakeDialog the function
// that would build the window, which hands DoWindow the description.
std::unique_ptr<TLuaTable> Description(size_t scene)
{
    TWindowScript* script = game_script();
    std::string global = std::string("fuzz_scene_") + SCENES[scene];
    std::unique_ptr<TLuaTable> table(script->GetGlobalTable(global.c_str()));
    if (table)
        return table;
    std::string reader = "local make, build = MakeDialog, DoWindow\n"
                         "MakeDialog = function(t) t[1]() end\n"
                         "DoWindow = function(t) " + global + " = t end\n"
                         "ReadFile('scenes/" + SCENES[scene] + ".lua')\n"
                         "MakeDialog, DoWindow = make, build\n";
    run_script_text(reader.c_str());
    table.reset(script->GetGlobalTable(global.c_str()));
    fuzzgame::Check(table != nullptr);
    return table;
}

// The images of a folder of the assets (its subfolders too), loaded on the
// first call for it and held: the texture cache then hands the scene's
// later openings their pictures without decoding them again, which is most
// of an opening's cost.
void HoldTextures(const str& folder)
{
    static std::set<std::string> held_folders;
    static std::vector<std::shared_ptr<TTexture>> held;
    std::string path = std::string("assets/") + folder.c_str();
    if (!folder.length() || !held_folders.insert(path).second || !std::filesystem::is_directory(path))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg")
            continue;
        std::string name = entry.path().lexically_relative("assets").generic_string();
        if (std::shared_ptr<TTexture> texture = TTexture::Get(name.c_str(), 0))
            held.push_back(texture);
    }
}

size_t SceneOf(const StandardScreenState& record)
{
    str name = record.get_screen_name();
    for (size_t i = 0; i < SCENE_COUNT; ++i)
        if (name == str(SCENES[i]))
            return i;
    return size_t(record.get_u8(StandardScreenState::SCREEN_NAME_OFFSET)) % SCENE_COUNT;
}

// Opens the scene in a modal window of its own and closes it again: true
// when it opened without a panic.
bool OpenAndClose(size_t scene)
{
    fuzzgame::KeepLuaStack stack;
    std::unique_ptr<TLuaTable> description = Description(scene);
    TWindowStyle style(description.get());
    for (const char* folder : {"screen_directory", "common_hud_directory"})
        HoldTextures(style.GetString(folder, str()));
    HoldTextures("images");
    TWindowScript* script = game_script();
    TWindow* window = TWindow::CreateFromId(script->GetWindowType(style.GetString("typename", str())));
    fuzzgame::Check(window != nullptr);
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* modal = new TModalWindow();
    windows->PushModal(modal);
    modal->AdoptChild(window, true);
    bool opened = true;
    try {
        window->Init(style);
    } catch (const fuzzgame::Panic&) {
        opened = false;
    }
    // With every dialog the scene opened over itself.
    windows->SafeDestroyWindow(modal);
    windows->ClearDestroyedWindows();
    fuzzgame::Check(windows->GetTopModalWindow() != modal);
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame::DataFolder folder;
    if (!GameState::is_initialized())
        GameState::initialize();
    StandardScreenState record;
    std::copy_n(data, std::min(size, StandardScreenState::SIZE), record.data());
    record.terminate_screen_name();
    size_t scene = SceneOf(record);
    record.set_screen_name(SCENES[scene]);
    GameState::get_instance()->set_screen_state(record, false);
    if (OpenAndClose(scene))
        fuzzgame::Check(OpenAndClose(scene));
    return 0;
}
