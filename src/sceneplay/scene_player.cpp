#include "src/sceneplay/scene_player.h"

#include "core/file/file.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/sound/sound_manager.h"
#include "core/task/task.h"
#include "core/task/task_list.h"
#include "core/task/timer.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "gl/gl_display_handler.h"
#include "sdl/audio_mixer.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/game/record_bytes.h"
#include "src/game/screen_state.h"
#include "src/sceneplay/fixture_caf_screen.h"
#include "src/screens/standard_screen.h"

#include <png.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace torvik_interactive;

namespace sceneplay {

namespace {

const unsigned FRAME_MS = 10;
// The modal window the main-loop script opens a scene in.
const char* const GAME_DIALOG = "game_dialog";
const char* const DEFAULT_PROFILE = "player";
const unsigned FIRST_TUTORIAL = 32;
const unsigned LAST_TUTORIAL = 52;
const size_t REQUESTER_MASK_OFFSET = 37040;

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

} // namespace

void print_line(const std::string& text)
{
    fputs(text.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

ScenePlayer::ScenePlayer(const Script& script) : script(script) {}

ScenePlayer::~ScenePlayer() = default;

int ScenePlayer::run(TPlatform* platform)
{
    start(platform);
    int status = 0;
    for (const Command& command : script.commands) {
        if (!execute(command)) {
            fprintf(stderr, "scene-play: line %u: %s\n", command.line, error.c_str());
            status = 2;
            break;
        }
    }
    stop();
    return status;
}

void ScenePlayer::start(TPlatform* platform)
{
    KxSetTimerSource(&ManualTime);
    windows = platform->GetWindowManager();
    // The newest engine manager is the one sounds play through; nothing but
    // the frames pulls its mixer.
    sound = std::make_unique<TSoundManager>();
    sound->Init(TSoundManager::kOutputNone);
    ExtendedSoundManager::initialize();
    ExtendedSoundManager::get_random_generator().Seed(script.seed);
    Settings::initialize();
    // Particle effects share one generator while any effect exists: one
    // kept for the whole run makes it this run's, seeded here.
    particle_generator_keeper = std::make_unique<TLuaParticleSystem>(nullptr);
    if (gRandom)
        gRandom->Seed(script.seed);
    windows->AddWindowType("StandardScreen", StandardScreen::ClassId());
    add_vortex_return_class(StandardScreen::ClassId());
    // The fixture with a clean-and-fix task: a window type of the driver's
    // own, which the game never offers.
    windows->AddWindowType("FixtureCafScreen", FixtureCafScreen::ClassId());
    add_vortex_return_class(FixtureCafScreen::ClassId());
    set_play_observer(this);
    TModalWindow* main_loop = new TModalWindow();
    main_loop->SetName(MAIN_LOOP_WINDOW);
    windows->PushModal(main_loop);
}

void ScenePlayer::stop()
{
    set_play_observer(nullptr);
    // A name no window bears: every modal window but the root goes.
    torvik_interactive::quit_to_window(str());
    windows->ClearDestroyedWindows();
    particle_generator_keeper.reset();
    GameState::deinitialize();
    Settings::deinitialize();
    ExtendedSoundManager::deinitialize();
    sound.reset();
    KxSetTimerSource(nullptr);
}

bool ScenePlayer::execute(const Command& command)
{
    error.clear();
    const std::string& name = command.name();
    if (name == "seed")
        return true;
    if (name == "developer" || name == "profile" || name == "tutorials" || name == "poke" ||
        (name == "state" && command.words.size() > 1) || name == "units")
        return set_up(command);
    if (name == "record" || name == "state" || name == "cursor")
        return look(command);
    return play(command);
}

bool ScenePlayer::set_up(const Command& command)
{
    const std::string& name = command.name();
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
    unsigned long long units;
    if (!command.number(1, units) || units > MAX_HINT_UNITS) {
        error = "hint units run from 0 to 120";
        return false;
    }
    ensure_game_state();
    GameState::get_instance()->set_hint_units(unsigned(units));
    return true;
}

bool ScenePlayer::play(const Command& command)
{
    const std::string& name = command.name();
    if (name == "open")
        return open_scene(command.words[1]);
    if (name == "escape") {
        handle_escape_key(TEvent::EKeyFlags(0));
        return true;
    }
    if (name == "key")
        return send_key(command);
    if (name == "screenshot")
        return screenshot(command.words[1]);
    if (name == "wait") {
        unsigned long long ms;
        if (!command.number(1, ms)) {
            error = "expected a number";
            return false;
        }
        for (unsigned long long t = 0; t < ms; t += FRAME_MS)
            frame();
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
        print_line(TPlatform::GetInstance()->IsCursorShown() ? "cursor shown" : "cursor hidden");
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
    ensure_game_state();
    GameState* game = GameState::get_instance();
    if (!on) {
        for (unsigned type = FIRST_TUTORIAL; type <= LAST_TUTORIAL; ++type)
            game->disable_requester(type);
        return true;
    }
    // The game never enables a requester again: the bits are cleared in the
    // stored record, which is then loaded afresh.
    GameState::Record record = game->get_record();
    uint64_t mask = record_bytes::read_u64(&record[REQUESTER_MASK_OFFSET]);
    for (unsigned type = FIRST_TUTORIAL; type <= LAST_TUTORIAL; ++type)
        mask &= ~(uint64_t(1) << type);
    record_bytes::write_u64(&record[REQUESTER_MASK_OFFSET], mask);
    Settings* settings = Settings::get_instance();
    settings->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()),
                             settings->get_current_user());
    GameState::deinitialize();
    GameState::initialize();
    return true;
}

bool ScenePlayer::poke_scene(const Command& command)
{
    ensure_game_state();
    StandardScreenState state;
    if (!GameState::get_instance()->get_screen_state(state, command.words[1].c_str())) {
        error = "no record for the scene \"" + command.words[1] + "\"";
        return false;
    }
    if (command.words[3] == "u64") {
        error = "scene fields are u8 or u32";
        return false;
    }
    if (!write_field(state.data(), StandardScreenState::SIZE, command, 2, error))
        return false;
    GameState::get_instance()->set_screen_state(state, true);
    return true;
}

bool ScenePlayer::write_state(const Command& command)
{
    ensure_game_state();
    GameState::Record record = GameState::get_instance()->get_record();
    if (!write_field(record.data(), record.size(), command, 1, error))
        return false;
    Settings* settings = Settings::get_instance();
    settings->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()),
                             settings->get_current_user());
    GameState::deinitialize();
    GameState::initialize();
    return true;
}

bool ScenePlayer::open_scene(const std::string& name)
{
    std::string file = "scenes/" + name + ".lua";
    if (!is_plain_name(name) || !TFile::Exists(file.c_str())) {
        error = "no scene \"" + name + "\" (" + file + ")";
        return false;
    }
    ensure_game_state();
    GameState::get_instance()->select_screen(name.c_str());
    // As the main-loop script opens the target "game_screen" (with nobody
    // watching: the driver's own steps are not the game's).
    set_main_loop_target_mode(MAIN_LOOP_TARGET_GAME_SCREEN);
    set_play_observer(nullptr);
    torvik_interactive::quit_to_window(MAIN_LOOP_WINDOW);
    set_play_observer(this);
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
    // Frames are drawn at most every 12 ms of real time (200 ms in the
    // background): ask until one is.
    for (int tries = 0; tries < 100; ++tries) {
        windows->InvalidateScreen();
        windows->DrawStack();
        if (!windows->IsRedrawRequested())
            break;
        usleep(5000);
    }
    TGLDisplayHandler* display = TGLDisplayHandler::GetInstance();
    std::vector<uint32_t> pixels = display ? display->ReadScene() : std::vector<uint32_t>();
    unsigned width = display ? display->GetDisplayWidth() : 0, height = display ? display->GetDisplayHeight() : 0;
    if (pixels.empty() || pixels.size() != size_t(width) * height || !write_png(file, pixels, width, height)) {
        error = "cannot write the screenshot \"" + file + "\"";
        return false;
    }
    return true;
}

bool ScenePlayer::print_record(const std::string& scene)
{
    ensure_game_state();
    StandardScreenState state;
    if (!GameState::get_instance()->get_screen_state(state, scene.c_str())) {
        error = "no record for the scene \"" + scene + "\"";
        return false;
    }
    print_line(hex(state.data(), StandardScreenState::SIZE));
    return true;
}

void ScenePlayer::print_state()
{
    ensure_game_state();
    const GameState::Record& record = GameState::get_instance()->get_record();
    print_line(hex(record.data(), record.size()));
}

void ScenePlayer::ensure_game_state()
{
    if (GameState::is_initialized())
        return;
    // Progress is kept only for a profile.
    if (Settings::get_instance()->user_count() == 0)
        select_profile(DEFAULT_PROFILE);
    GameState::initialize();
}

void ScenePlayer::frame()
{
    gNow += FRAME_MS;
    TPlatform* platform = TPlatform::GetInstance();
    platform->GetTaskList()->DoAll(TTask::kContextNormal);
    std::vector<int16_t> mixed(size_t(FRAME_MS * TAudioMixer::kDefaultRate / 1000) * TAudioMixer::kChannels);
    sound->GetMixer()->Mix(mixed.data(), FRAME_MS * TAudioMixer::kDefaultRate / 1000);
    sound->HandleNotifications();
    TEvent idle;
    windows->HandleEvent(&idle);
}

// --- What the game plays and shows ---

void ScenePlayer::sound_played(const str& database, const str& name)
{
    print_line(std::string("sound ") + database.c_str() + " " + name.c_str());
}

void ScenePlayer::voice_started(const str& file)
{
    print_line(std::string("voice ") + file.c_str());
}

void ScenePlayer::music_changed(const char* action, const str& track)
{
    print_line(std::string("music ") + action + (track.length() ? std::string(" ") + track.c_str() : ""));
}

bool ScenePlayer::dialog_opening(const str& name, const str& dialog_script, const str& body, const str& title)
{
    print_line("dialog " + escaped(name) + "|" + escaped(dialog_script) + "|" + escaped(body) + "|" +
               escaped(title));
    return true;
}

void ScenePlayer::balloon_shown(const str& text_id)
{
    print_line(std::string("balloon ") + text_id.c_str());
}

void ScenePlayer::window_quit(const str& target)
{
    print_line(std::string("quit ") + target.c_str());
}

} // namespace sceneplay
