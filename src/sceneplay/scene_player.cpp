#include "src/sceneplay/scene_player.h"

#include "core/file/file.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/renderer.h"
#include "core/sound/sound_manager.h"
#include "core/task/task.h"
#include "core/task/task_list.h"
#include "core/task/timer.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "gl/gl_display_handler.h"
#include "sdl/platform_data.h"
#include "sdl/audio_mixer.h"
#include "src/app/game_main.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/game/record_bytes.h"
#include "src/game/screen_state.h"
#include "src/menus/album.h"
#include "src/menus/cinematic.h"
#include "src/menus/gadgets_minigame.h"
#include "src/menus/scene_puzzle_minigame.h"
#include "src/menus/time_machine.h"
#include "src/menus/time_scan.h"
#include "src/sceneplay/fixture_caf_screen.h"
#include "src/sceneplay/requester_test_screen.h"
#include "src/screens/standard_screen.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace torvik_interactive;

namespace sceneplay {

namespace {

const unsigned FRAME_MS = 10;
// The modal window the main-loop script opens a scene in.
const char* const GAME_DIALOG = "game_dialog";
const char* const DEFAULT_PROFILE = "player";
const size_t REQUESTER_MASK_OFFSET = 37040;
// How long a screen may take to come up once asked for: the main loop opens
// it on its next turn, the hub once its tutorials are through.
const unsigned SCREEN_OPENING_MS = 2000;

// The hand-stepped time every clock reads.
unsigned gNow = 0;
unsigned ManualTime()
{
    return gNow;
}

std::string hex(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// "|" and line breaks inside a field of a "dialog" line.
std::string escaped(const str& text)
{
    std::string out;
    for (const char* c = text.c_str(); *c; ++c) {
        if (*c == '|')
            out += "\\|";
        else if (*c == '\n')
            out += "\\n";
        else
            out += *c;
    }
    return out;
}

// Scene names become file names: letters, digits and "_" only.
bool is_plain_name(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// A field of `width` bytes (1, 4 or 8) at the offset of a record of `size`
// bytes, little-endian; false when it does not fit or the width is unknown.
bool write_field(uint8_t* record, size_t size, const Command& command, size_t first_word, std::string& error)
{
    unsigned long long offset, value;
    const std::string& kind = command.words[first_word + 1];
    size_t width = kind == "u8" ? 1 : kind == "u32" ? 4 : kind == "u64" ? 8 : 0;
    if (!command.number(first_word, offset) || !command.number(first_word + 2, value) || !width) {
        error = "expected OFFSET u8|u32|u64 VALUE";
        return false;
    }
    if (offset >= size || width > size - offset || (width < 8 && value >> (8 * width))) {
        error = "the field does not fit the record or the value does not fit the field";
        return false;
    }
    for (size_t i = 0; i < width; ++i)
        record[offset + i] = uint8_t(value >> (8 * i));
    return true;
}

bool write_png(const std::string& file, const std::vector<uint32_t>& pixels, unsigned width, unsigned height)
{
    FILE* out = fopen(file.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(size_t(width) * 3);
        for (unsigned y = 0; y < height; ++y) {
            for (unsigned x = 0; x < width; ++x) {
                uint32_t argb = pixels[size_t(y) * width + x];
                row[x * 3] = png_byte(argb >> 16);
                row[x * 3 + 1] = png_byte(argb >> 8);
                row[x * 3 + 2] = png_byte(argb);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return fclose(out) == 0 && written;
}

// The game screen of the top modal window, or null.
EscapeHandler* top_screen(TWindowManager* windows)
{
    TModalWindow* top = windows->GetTopModalWindow();
    return top ? ChildWindowFinder<EscapeHandler>::find_window(top) : nullptr;
}

} // namespace

// What "screen NAME" opens. The main loop opens a screen by its target; the
// hub opens the others as dialogs through its buttons. The screens still to
// be built keep their place here and say they are not there yet; each, once
// built, names its class (and its dialog then opens for real).
struct ScreenTarget {
    const char* name;
    TClassId (*screen_class)();  // null: not there yet
    const char* main_loop_target;
    const char* hub_button;
    const char* dialog;  // the name the hub opens it under
    // The screen is a scene's, named after it ("screen scene_puzzle
    // SCENE"): the main loop opens it on the way to that scene.
    bool for_a_scene;
};

namespace {

const ScreenTarget SCREEN_TARGETS[] = {
    {"time_machine", &TimeMachine::ClassId, "time_machine", nullptr, nullptr, false},
    {"time_scan", &TimeScan::ClassId, nullptr, "time_scan", "time_scan", false},
    {"gadget_assembly", &GadgetsMinigame::ClassId, nullptr, "gadget_assembly", "gadget_minigame", false},
    {"scene_puzzle", &ScenePuzzleMinigame::ClassId, "game_screen", nullptr, nullptr, true},
    {"album", &Album::ClassId, nullptr, "album", "album", false},
    {"cinematic", &Cinematic::ClassId, "intro", nullptr, nullptr, false},
};

// Dialogs that open for real: the screens the game opens as dialogs over a
// scene, which a script then plays (the note minigame of Marvenholt's
// apartment).
const char* const PLAYED_DIALOGS[] = {"minigame"};

} // namespace

void print_line(const std::string& text)
{
    fputs(text.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

ScenePlayer::ScenePlayer(const Script& script, std::string working_folder)
    : script(script), working_folder(std::move(working_folder))
{
}

ScenePlayer::~ScenePlayer() = default;

int ScenePlayer::run(TPlatform* platform)
{
    start(platform);
    int status = 0;
    try {
        for (const Command& command : script.commands) {
            bool done = execute(command);
            announce_screen();
            if (!done) {
                fprintf(stderr, "scene-play: line %u: %s\n", command.line, error.c_str());
                status = 2;
                break;
            }
        }
    } catch (const ScriptPanicked&) {
        stop();
        throw;
    }
    stop();
    return status;
}

void ScenePlayer::start(TPlatform* platform)
{
    playing = true;
    // Every script's clock starts at zero, the second of a served run's too.
    gNow = 0;
    KxSetTimerSource(&ManualTime);
    windows = platform->GetWindowManager();
    // The frames are the driver's (frame()): the engine's own follow the
    // real clock.
    windows->SetDrawingSuspended(true);
    // The newest engine manager is the one sounds play through; nothing but
    // the frames pulls its mixer.
    sound = std::make_unique<TSoundManager>();
    sound->Init(TSoundManager::kOutputNone);
    ExtendedSoundManager::initialize();
    ExtendedSoundManager::get_random_generator().Seed(script.seed);
    // The settings open the display, which calibrates its text drawing on
    // a frame of its own: pixels are discarded only from here on, and
    // drawn again only for screenshots.
    Settings::initialize();
    TRenderer::GetInstance()->SetDiscardingFrames(true);
    GameState::register_scripting_support();
    bind_main_loop_globals();
    // Particle effects share one generator while any effect exists: one
    // kept for the whole run makes it this run's, seeded here.
    particle_generator_keeper = std::make_unique<TLuaParticleSystem>(nullptr);
    if (gRandom)
        gRandom->Seed(script.seed);
    // The platform's generator (scenes draw from it) and C's (the Lua
    // dialect's math.random) start from the seed too, once the display's
    // start, which only the first script of a served run sees, is behind.
    platform->GetData()->mRandom.Seed(script.seed);
    srand(script.seed);
    register_window_types(windows);
    windows->AddWindowType("RequesterTestScreen", RequesterTestScreen::ClassId());
    // The fixture with a clean-and-fix task: a window type of the driver's
    // own, which the game never offers.
    windows->AddWindowType("FixtureCafScreen", FixtureCafScreen::ClassId());
    add_vortex_return_class(FixtureCafScreen::ClassId());
    set_play_observer(this);
    // Where scenes open until the game's main loop takes over.
    TModalWindow* main_loop = new TModalWindow();
    main_loop->SetName(MAIN_LOOP_WINDOW);
    windows->PushModal(main_loop);
}

void ScenePlayer::stop()
{
    set_play_observer(nullptr);
    // A name no window bears: every modal window but the root goes.
    quit_to_window(str());
    windows->ClearDestroyedWindows();
    particle_generator_keeper.reset();
    GameState::deinitialize();
    Settings::deinitialize();
    ExtendedSoundManager::deinitialize();
    clear_main_loop_globals();
    sound.reset();
    TRenderer::GetInstance()->SetDiscardingFrames(false);
    windows->SetDrawingSuspended(false);
    KxSetTimerSource(nullptr);
    // Not reached when a panic comes on the way out: stopped() says so.
    playing = false;
}

bool ScenePlayer::execute(const Command& command)
{
    error.clear();
    const std::string& name = command.name();
    switch (command.kind) {
    case CommandKind::SET_UP:
        // The open screen holds the profile's state: changing it underneath
        // would leave the screen on a stale or freed one.
        if (screen_open()) {
            error = "the set-up command \"" + name + "\" comes while a screen is open";
            return false;
        }
        return set_up(command);
    case CommandKind::LOOK:
        return look(command);
    case CommandKind::PLAY:
        break;
    }
    if (name != "open" && name != "screen" && !screen_open()) {
        error = "\"" + name + "\" comes while no screen is open (open a scene or a screen first)";
        return false;
    }
    return play(command);
}

bool ScenePlayer::screen_open() const
{
    return main_loop_running || top_screen(windows);
}

bool ScenePlayer::set_up(const Command& command)
{
    const std::string& name = command.name();
    if (name == "seed")
        return true;
    const std::string& word = command.words[1];
    if (name == "developer") {
        // Unlocked as "--cheat" with the machine's code would unlock it.
        str key = TPlatform::GetConfig(TPlatform::kEncryptionKey, "");
        TPlatform::SetConfig(kCheatCode, word == "on" ? kx::DeveloperCode(key) : str("off"));
        return true;
    }
    if (name == "profile")
        return select_profile(word);
    if (name == "tutorials") {
        if (word != "on" && word != "off") {
            error = "expected tutorials on|off";
            return false;
        }
        return set_tutorials(word == "on");
    }
    if (name == "poke")
        return poke_scene(command);
    if (name == "state")
        return write_state(command);
    if (name == "gadget")
        return complete_gadgets(word);
    unsigned long long units;
    if (!command.number(1, units) || units > MAX_HINT_UNITS) {
        error = "hint units run from 0 to 120";
        return false;
    }
    ensure_game_state().set_hint_units(unsigned(units));
    return true;
}

bool ScenePlayer::play(const Command& command)
{
    const std::string& name = command.name();
    if (name == "open")
        return open_scene(command.words[1]);
    if (name == "screen")
        return open_screen(command.words[1], command.words.size() > 2 ? command.words[2] : std::string());
    if (name == "escape") {
        handle_escape_key(TEvent::EKeyFlags(0));
        return true;
    }
    if (name == "key")
        return send_key(command);
    if (name == "screenshot")
        return screenshot(command.words[1]);
    if (name == "until")
        return await_line(command);
    if (name == "wait") {
        unsigned long long ms;
        if (!command.number(1, ms)) {
            error = "expected a number";
            return false;
        }
        step_frames(ms, [] { return false; });
        return true;
    }
    int x, y;
    if (!command.coordinate(1, x) || !command.coordinate(2, y)) {
        error = "expected coordinates";
        return false;
    }
    if (name == "click") {
        send_mouse(TEvent::kEventMouseMove, x, y);
        send_mouse(TEvent::kEventMouseDown, x, y);
        send_mouse(TEvent::kEventMouseUp, x, y);
    } else {
        send_mouse(name == "down" ? TEvent::kEventMouseDown : name == "up" ? TEvent::kEventMouseUp
                                                                            : TEvent::kEventMouseMove,
                   x, y);
    }
    return true;
}

bool ScenePlayer::look(const Command& command)
{
    if (command.name() == "record")
        return print_record(command.words[1]);
    if (command.name() == "cursor") {
        say(TPlatform::GetInstance()->IsCursorShown() ? "cursor shown" : "cursor hidden");
        return true;
    }
    print_state();
    return true;
}

bool ScenePlayer::select_profile(const std::string& name)
{
    GameState::deinitialize();
    Settings* settings = Settings::get_instance();
    settings->create_user(name.c_str());
    return true;
}

bool ScenePlayer::set_tutorials(bool on)
{
    GameState& game = ensure_game_state();
    if (!on) {
        for (unsigned type = FIRST_TUTORIAL_REQUESTER; type <= LAST_TUTORIAL_REQUESTER; ++type)
            game.disable_requester(type);
        return true;
    }
    // The game never enables a requester again: the bits are cleared in the
    // stored record, which is then loaded afresh.
    GameState::Record record = game.get_record();
    uint64_t mask = record_bytes::read_u64(&record[REQUESTER_MASK_OFFSET]);
    for (unsigned type = FIRST_TUTORIAL_REQUESTER; type <= LAST_TUTORIAL_REQUESTER; ++type)
        mask &= ~(uint64_t(1) << type);
    record_bytes::write_u64(&record[REQUESTER_MASK_OFFSET], mask);
    reload_game_state(record);
    return true;
}

bool ScenePlayer::poke_scene(const Command& command)
{
    StandardScreenState state;
    if (!read_scene_record(command.words[1], state))
        return false;
    if (command.words[3] == "u64") {
        error = "scene fields are u8 or u32";
        return false;
    }
    if (!write_field(state.data(), StandardScreenState::SIZE, command, 2, error))
        return false;
    game().set_screen_state(state, true);
    return true;
}

bool ScenePlayer::write_state(const Command& command)
{
    GameState::Record record = ensure_game_state().get_record();
    if (!write_field(record.data(), record.size(), command, 1, error))
        return false;
    reload_game_state(record);
    return true;
}

bool ScenePlayer::complete_gadgets(const std::string& name)
{
    Gadgets gadget = GADGET_HEART_BEAT;
    bool all = name == "all";
    if (!all && !GameState::find_gadget(name.c_str(), gadget)) {
        error = "no gadget \"" + name + "\" (heart_beat, heat_sensor, tracking_device or all)";
        return false;
    }
    GameState& game = ensure_game_state();
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        if (all || Gadgets(g) == gadget)
            game.complete_gadget(Gadgets(g));
    return true;
}

bool ScenePlayer::open_scene(const std::string& name)
{
    std::string file = "scenes/" + name + ".lua";
    if (!require_file(name, file, "no scene"))
        return false;
    ensure_game_state().select_screen(name.c_str());
    if (main_loop_running) {
        // As the hub hands over at the end of its journey: the main loop
        // takes the choice and opens the scene.
        run_main_loop(MAIN_LOOP_TARGET_GAME_SCREEN);
        // A scene may open a screen of its own over itself at once (the note
        // minigame): the scene is open below it.
        bool opened = step_frames(SCREEN_OPENING_MS, [this] {
            TModalWindow* top = windows->GetTopModalWindow();
            TWindow* below = top ? top->GetParent() : nullptr;
            EscapeHandler* screen = top_screen(windows);
            return (screen && screen->IsKindOf(StandardScreen::ClassId())) ||
                   (below && ChildWindowFinder<StandardScreen>::find_window(below));
        });
        if (!opened)
            error = "the scene \"" + name + "\" did not open";
        return opened;
    }
    // As the main-loop script opens the target "game_screen".
    set_main_loop_target_mode(MAIN_LOOP_TARGET_GAME_SCREEN);
    quit_quietly(MAIN_LOOP_WINDOW);
    TWindowScript* lua = windows->GetScript();
    TModalWindow* dialog = new TModalWindow();
    dialog->SetName(GAME_DIALOG);
    windows->PushModal(dialog);
    // The file name reaches Lua as a value, never as source text.
    lua->SetGlobalString("gScenePlayFile", file.c_str());
    lua->DoLuaString("ReadFile(gScenePlayFile) DoFitToChildren()");
    if (!ChildWindowFinder<StandardScreen>::find_window(dialog)) {
        error = "the scene \"" + name + "\" opened no scene screen";
        return false;
    }
    return true;
}

bool ScenePlayer::open_screen(const std::string& name, const std::string& scene)
{
    const ScreenTarget* target = nullptr;
    for (const ScreenTarget& each : SCREEN_TARGETS)
        if (name == each.name)
            target = &each;
    if (!target) {
        error = "no screen \"" + name + "\" (time_machine, time_scan, gadget_assembly, scene_puzzle, album or "
                                        "cinematic)";
        return false;
    }
    if (!target->screen_class) {
        error = "the screen \"" + name + "\" is not there yet";
        return false;
    }
    if (target->for_a_scene != !scene.empty()) {
        error = target->for_a_scene ? "the screen \"" + name + "\" names its scene (screen " + name + " SCENE)"
                                    : "the screen \"" + name + "\" takes no scene";
        return false;
    }
    EscapeHandler* top = top_screen(windows);
    if (target->for_a_scene) {
        // The main-loop script loads the profile's progress as it starts,
        // which forgets a choice made before.
        if (!main_loop_running && !open_screen("time_machine", std::string()))
            return false;
        if (!select_scene_to_prepare(scene))
            return false;
    } else if (top && top->IsKindOf(target->screen_class())) {
        return true;
    }
    if (target->main_loop_target) {
        run_main_loop(target->main_loop_target);
        return await_screen(target->screen_class(), "the screen \"" + name + "\"");
    }
    return press_hub_button(*target);
}

// As the hub leaves for an unprepared scene: the main loop then opens the
// scene's puzzle instead.
bool ScenePlayer::select_scene_to_prepare(const std::string& scene)
{
    if (!require_file(scene, "minigames/scene_puzzle/" + scene + ".lua", "no puzzle for the scene"))
        return false;
    GameState& game = ensure_game_state();
    if (game.is_screen_prepared(scene.c_str())) {
        error = "the scene \"" + scene + "\" is prepared already";
        return false;
    }
    game.select_screen(scene.c_str());
    return true;
}

// The screen opens as the hub's button opens it, pressed once the hub has
// taken it into use (after its tutorials).
bool ScenePlayer::press_hub_button(const ScreenTarget& target)
{
    if (!hub() && !open_screen("time_machine", std::string()))
        return false;
    auto usable = [this, &target] {
        TimeMachine* machine = hub();
        return machine && machine->get_buttons().get_button(target.hub_button).is_enabled();
    };
    if (!step_frames(SCREEN_OPENING_MS, usable)) {
        error = std::string("the hub's button \"") + target.hub_button + "\" did not come into use";
        return false;
    }
    ItemButtonList& buttons = hub()->get_buttons();
    ItemButton& button = buttons.get_button(target.hub_button);
    button.mouse_down(button.get_base_set());
    buttons.mouse_up();
    return await_screen(target.screen_class(), std::string("the screen \"") + target.name + "\"");
}

void ScenePlayer::run_main_loop(const str& target)
{
    set_main_loop_target_mode(target);
    if (main_loop_running) {
        quit_quietly(MAIN_LOOP_WINDOW);
        return;
    }
    // The script opens its own "main_loop" window: the driver's goes, with
    // whatever it holds.
    quit_quietly(str());
    ensure_game_state();
    main_loop_running = true;
    windows->GetScript()->RunScript(MAIN_LOOP_SCRIPT);
}

bool ScenePlayer::await_screen(TClassId id, const std::string& what)
{
    bool opened = step_frames(SCREEN_OPENING_MS, [this, id] {
        EscapeHandler* screen = top_screen(windows);
        return screen && screen->IsKindOf(id);
    });
    if (!opened)
        error = what + " did not open";
    return opened;
}

bool ScenePlayer::await_line(const Command& command)
{
    size_t last = command.words.size() - 1;
    unsigned long long ms = 0;
    command.number(last, ms);
    awaited = command.joined(1, last);
    // What the commands since the last frame printed happened at this very
    // time: it counts.
    awaited_seen = std::any_of(lines_of_this_frame.begin(), lines_of_this_frame.end(),
                               [this](const std::string& line) { return line.find(awaited) != std::string::npos; });
    bool seen = step_frames(ms, [this] { return awaited_seen; });
    awaited.clear();
    if (!seen)
        error = "no line held \"" + command.joined(1, last) + "\" within " + std::to_string(ms) + " ms";
    return seen;
}

void ScenePlayer::send_mouse(unsigned type, int x, int y)
{
    TEvent event;
    event.type = type;
    event.point = TPoint(x, y);
    windows->HandleEvent(&event);
}

bool ScenePlayer::send_key(const Command& command)
{
    // A single character is itself; longer words are key codes.
    const std::string& word = command.words[1];
    unsigned long long code = static_cast<unsigned char>(word[0]), flags = 0;
    if (word.size() > 1 && !command.number(1, code)) {
        error = "expected a character or a key code";
        return false;
    }
    if (command.words.size() > 2 && !command.number(2, flags)) {
        error = "expected key flags";
        return false;
    }
    for (uint32_t type : {TEvent::kEventKeyDown, TEvent::kEventKeyUp}) {
        TEvent event;
        event.type = type;
        event.param = int32_t(code);
        event.flags = uint32_t(flags);
        windows->HandleEvent(&event);
    }
    return true;
}

bool ScenePlayer::screenshot(const std::string& file)
{
    // The one frame of the run that is drawn for real.
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetDiscardingFrames(false);
    windows->DrawFrame();
    renderer->SetDiscardingFrames(true);
    std::string path = file[0] == '/' || working_folder.empty() ? file : working_folder + "/" + file;
    TGLDisplayHandler* display = TGLDisplayHandler::GetInstance();
    std::vector<uint32_t> pixels = display ? display->ReadScene() : std::vector<uint32_t>();
    unsigned width = display ? display->GetDisplayWidth() : 0, height = display ? display->GetDisplayHeight() : 0;
    if (pixels.empty() || pixels.size() != size_t(width) * height || !write_png(path, pixels, width, height)) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

bool ScenePlayer::print_record(const std::string& scene)
{
    StandardScreenState state;
    if (!read_scene_record(scene, state))
        return false;
    say(hex(state.data(), StandardScreenState::SIZE));
    return true;
}

void ScenePlayer::print_state()
{
    const GameState::Record& record = ensure_game_state().get_record();
    say(hex(record.data(), record.size()));
}

GameState& ScenePlayer::ensure_game_state()
{
    if (!GameState::is_initialized()) {
        // Progress is kept only for a profile.
        if (Settings::get_instance()->user_count() == 0)
            select_profile(DEFAULT_PROFILE);
        GameState::initialize();
    }
    return game();
}

bool ScenePlayer::read_scene_record(const std::string& scene, StandardScreenState& state)
{
    if (ensure_game_state().get_screen_state(state, scene.c_str()))
        return true;
    error = "no record for the scene \"" + scene + "\"";
    return false;
}

void ScenePlayer::reload_game_state(const GameState::Record& record)
{
    Settings* settings = Settings::get_instance();
    settings->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()),
                             settings->get_current_user());
    GameState::deinitialize();
    GameState::initialize();
}

bool ScenePlayer::require_file(const std::string& name, const std::string& file, const char* missing)
{
    if (is_plain_name(name) && TFile::Exists(file.c_str()))
        return true;
    error = std::string(missing) + " \"" + name + "\" (" + file + ")";
    return false;
}

bool ScenePlayer::step_frames(unsigned long long ms, const std::function<bool()>& done)
{
    if (done())
        return true;
    for (unsigned long long t = 0; t < ms; t += FRAME_MS) {
        frame();
        if (done())
            return true;
    }
    return false;
}

void ScenePlayer::frame()
{
    gNow += FRAME_MS;
    lines_of_this_frame.clear();
    TPlatform* platform = TPlatform::GetInstance();
    platform->GetTaskList()->DoAll(TTask::kContextNormal);
    std::vector<int16_t> mixed(size_t(FRAME_MS * TAudioMixer::kDefaultRate / 1000) * TAudioMixer::kChannels);
    sound->GetMixer()->Mix(mixed.data(), FRAME_MS * TAudioMixer::kDefaultRate / 1000);
    sound->HandleNotifications();
    TEvent idle;
    windows->HandleEvent(&idle);
    // The frame the engine would draw now: its drawing code runs, no pixels
    // are made.
    if (windows->IsRedrawRequested())
        windows->DrawFrame();
    announce_screen();
}

TimeMachine* ScenePlayer::hub() const
{
    TModalWindow* top = windows->GetTopModalWindow();
    return top ? ChildWindowFinder<TimeMachine>::find_window(top) : nullptr;
}

void ScenePlayer::announce_screen()
{
    EscapeHandler* screen = top_screen(windows);
    unsigned id = screen ? screen->GetWindowId() : 0;
    if (id == announced_screen)
        return;
    announced_screen = id;
    if (screen)
        say(std::string("screen ") + windows->GetTopModalWindow()->GetName().c_str() + " " + screen->GetTypeName());
}

void ScenePlayer::say(const std::string& text)
{
    print_line(text);
    lines_of_this_frame.push_back(text);
    if (!awaited.empty() && text.find(awaited) != std::string::npos)
        awaited_seen = true;
}

void ScenePlayer::quit_quietly(const str& name)
{
    set_play_observer(nullptr);
    torvik_interactive::quit_to_window(name);
    set_play_observer(this);
}

// --- What the game plays and shows ---

void ScenePlayer::sound_played(const str& database, const str& name)
{
    say(std::string("sound ") + database.c_str() + " " + name.c_str());
}

void ScenePlayer::sound_stopped(const str& database, const str& name, unsigned fade_ms)
{
    std::string line = std::string("stop ") + database.c_str() + " " + name.c_str();
    say(fade_ms ? line + " fade " + std::to_string(fade_ms) : line);
}

void ScenePlayer::voice_started(const str& file)
{
    say(std::string("voice ") + file.c_str());
}

void ScenePlayer::ambient_switched(const str& name, bool on)
{
    say(std::string("ambient ") + name.c_str() + (on ? " on" : " off"));
}

void ScenePlayer::music_changed(const char* action, const str& track)
{
    bool fade = std::string(action) == "fade";
    if (fade && music_faded && !track.length())
        return;
    music_faded = fade;
    say(std::string("music ") + action + (track.length() ? std::string(" ") + track.c_str() : ""));
}

bool ScenePlayer::dialog_opening(const str& name, const str& dialog_script, const str& body, const str& title)
{
    say("dialog " + escaped(name) + "|" + escaped(dialog_script) + "|" + escaped(body) + "|" + escaped(title));
    // Dialogs are taken as opened and closed at once, but for the screens
    // the hub opens as dialogs, once they are built, and the screens a
    // scene opens as dialogs. The hub opens its dialogs without a body; the
    // album a scene opens after its rescue names the scene, and is taken as
    // closed like the scene's other requesters, so that a playthrough goes
    // on to the scene's end.
    for (const ScreenTarget& target : SCREEN_TARGETS)
        if (target.dialog && target.screen_class && name == target.dialog && !body.length())
            return false;
    for (const char* played : PLAYED_DIALOGS)
        if (name == played)
            return false;
    return true;
}

void ScenePlayer::balloon_shown(const str& text_id)
{
    say(std::string("balloon ") + text_id.c_str());
}

void ScenePlayer::tutorial_arrows_shown(unsigned type, const std::vector<TPoint>& points)
{
    std::string line = "arrows " + std::to_string(type);
    for (const TPoint& point : points)
        line += " " + std::to_string(point.x) + "," + std::to_string(point.y);
    say(line);
}

void ScenePlayer::window_quit(const str& target)
{
    say(std::string("quit ") + target.c_str());
}

} // namespace sceneplay
