/*
 * Runs a test's body inside a whole engine run whose clock moves only by hand and whose sound goes
 * to no device. RunHub wraps RunGame, which wraps RunLogged: the innermost sets up and tears down
 * the managers, the middle one turns gaps reported in the log into failures, and the outer one
 * adds a profile, the game state and an empty main loop window. Within a body, the openers put
 * windows on the modal stack, Mouse, Key and Escape send input, and Frame, PlayOut and Draw
 * separately advance the clock, the audio and the picture.
 */
#include "hub_fixture.h"

#include "support/data_gaps.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "core/sound/sound_manager.h"
#include "core/task/task_list.h"
#include "core/window/modal_window.h"
#include "core/window/slider.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/escape_handler.h"
#include "src/core/main_loop.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/menus/album.h"
#include "src/menus/cinematic.h"
#include "src/menus/gadgets_minigame.h"
#include "src/menus/intro_menu.h"
#include "src/menus/options_window.h"
#include "src/menus/profiles_window.h"
#include "src/menus/time_machine.h"

#include "ogg_writer.h"

#include "sdl/audio_mixer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace torvik_interactive;

namespace hubtest {

namespace {

// Tests turn a duration into a frame count by dividing it by this value: 600 ms is Frame(60).
const unsigned FRAME_MS = 10;

// Every sound the hub, the intro menu, the gadget assembly, the scene
// puzzle, the album and the scene selection play by name.
const std::vector<std::string> SOUND_NAMES = {
    "button_click_alt", "time_scan_open_sound", "gadgets_open_sound", "time_machine_mouse_over_timescan",
    "time_machine_mouse_over_gadgets", "time_machine_mouse_over_generic", "tooltip_activated", "vortex",
    "button_click", "sparks", "intro_menu_start_moving", "intro_menu_panel_moving", "intro_menu_vortex_sound",
    "gadget_piece_taken", "gadget_piece_rotated", "gadget_piece_placed", "gadget_complete",
    "scene_piece_taken", "scene_piece_rotated", "scene_piece_fixed", "scene_pieces_complete",
    "album_opened", "album_child_found_sound", "time_scan_activated", "time_scan_first_visit", "time_scan_mouse_over",
};

// The database written by memory_files and the comparison in Played both go through this path, so
// a sound can be counted by its name.
std::string sound_file(const std::string& name)
{
    return "sounds/hubtest/" + name + ".ogg";
}

// Encoded once per process; registered again in every engine run, whose
// start builds the file map afresh.
std::map<std::string, std::string>& memory_files()
{
    // All names share one 0.1 second tone but get a file each, since Played tells sounds apart by
    // file. The database gains entries such as "sparks = { 'sounds/hubtest/sparks.ogg' }". The map
    // is static, so the bytes handed to the file map stay at the same address in every run.
    static std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> made;
        std::string tone = kxtools::EncodeOgg(kxtools::Tone(0.1, 22050, 1, 440.0, 0.5), 22050, 1);
        std::string database = "return {";
        for (const std::string& name : SOUND_NAMES) {
            made[sound_file(name)] = tone;
            database += " " + name + " = { '" + sound_file(name) + "' },";
        }
        made["scripts/common_sounds.lua"] = database + " }";
        return made;
    }();
    return files;
}

TWindowManager* windows()
{
    return TWindowManager::GetInstance();
}

} // namespace

const std::vector<std::string>& HubSoundNames()
{
    return SOUND_NAMES;
}

void HubTest::RunGame(const std::function<void()>& body)
{
    // The run's log tells of texts and sounds looked up in vain; the log
    // still goes to standard error afterwards, to read beside a failure.
    testing::internal::CaptureStderr();
    RunLogged(body);
    // Fetching the log also ends the capture, so the write below reaches the real standard error.
    std::string log = testing::internal::GetCapturedStderr();
    fputs(log.c_str(), stderr);
    // A gap fails the test even when the body's own checks passed; the failures are not fatal, so
    // each gap is listed.
    for (const std::string& gap : KxDataGaps(log))
        ADD_FAILURE() << gap;
}

void HubTest::RunLogged(const std::function<void()>& body)
{
    Run([&](TPlatform*) {
        mTime = std::make_unique<gametest::ManualTime>();
        mTime->Set(1000);
        for (auto& file : memory_files())
            TFile::AddMemoryFile(file.first.c_str(), &file.second[0], unsigned(file.second.size()));
        {
            // The newest engine manager is the one sounds play through.
            TSoundManager engine;
            // Without a device nothing pulls audio by itself: a voice comes to its end only when
            // PlayOut mixes it, however many frames pass.
            engine.Init(TSoundManager::kOutputNone);
            ExtendedSoundManager::initialize();
            Settings::initialize();
            GameState::register_scripting_support();
            windows()->AddWindowType("TimeMachine", TimeMachine::ClassId());
            windows()->AddWindowType("GadgetsMinigame", GadgetsMinigame::ClassId());
            windows()->AddWindowType("IntroMenu", IntroMenu::ClassId());
            windows()->AddWindowType("ProfilesWindow", ProfilesWindow::ClassId());
            windows()->AddWindowType("OptionsWindow", OptionsWindow::ClassId());
            windows()->AddWindowType("Slider", TSlider::ClassId());
            windows()->AddWindowType("Album", Album::ClassId());
            windows()->AddWindowType("Cinematic", Cinematic::ClassId());
            // Each run stands for a fresh start of the program.
            IntroMenu::start_new_run();
            bind_main_loop_globals();
            // Frames are drawn when a test asks (Draw), never by the real
            // clock's pace.
            windows()->SetDrawingSuspended(true);

            // A failed ASSERT in the body returns from the body alone, so the teardown below still
            // runs and the next run starts afresh.
            body();

            // Windows go first, while the game state, settings and sounds they use still exist;
            // those three then go in the reverse order of their setup.
            quit_to_window("");
            windows()->ClearDestroyedWindows();
            windows()->SetDrawingSuspended(false);
            clear_main_loop_globals();
            GameState::deinitialize();
            Settings::deinitialize();
            ExtendedSoundManager::deinitialize();
        }
        mTime.reset();
    });
}

void HubTest::RunHub(const std::function<void()>& body)
{
    RunGame([&] {
        Settings::get_instance()->create_user("player");
        GameState::initialize();
        // The empty window lies at the bottom of the stack, so something is left on top when a
        // cinematic or dialog above it closes.
        TModalWindow* main_loop = new TModalWindow();
        main_loop->SetName(MAIN_LOOP_WINDOW);
        windows()->PushModal(main_loop);
        body();
    });
}

// The change is Lua code acting on the local table `d` before the hub is built from it. The result
// travels from Lua to C++ through a global.
TimeMachine* HubTest::OpenHub(const std::string& change)
{
    TModalWindow* modal = new TModalWindow();
    modal->SetName("time_machine");
    windows()->PushModal(modal);
    TWindowScript* script = windows()->GetScript();
    script->DoLuaString(("gHubDescription = (function()\n"
                         "  local d = ReadFile('time_machine/description.lua')\n" +
                         change + "\n  return d\nend)()")
                            .c_str());
    std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gHubDescription"));
    // Made as the window script makes the windows of a description.
    TimeMachine* hub = new TimeMachine();
    // The hub is adopted before Init, so it already has its parent while it initializes. No window
    // script runs here, so PostChildrenInit has to be called by hand.
    modal->AdoptChild(hub, true);
    TWindowStyle style(description.get());
    hub->Init(style);
    hub->PostChildrenInit(style);
    return hub;
}

IntroMenu* HubTest::OpenMenu()
{
    // Unlike OpenHub this goes through the game's own script, so it depends on the window types
    // registered in RunLogged.
    run_script_text("PushModal('main_menu') ReadFile('intro_menu/show_intro_menu.lua') DoFitToChildren()");
    return Menu();
}

IntroMenu* HubTest::Menu()
{
    // The walk from the top window through its parents finds the menu even under a dialog; null
    // means that it is not open.
    for (TWindow* modal = Top(); modal; modal = modal->GetParent())
        if (modal->GetName() == "main_menu")
            return ChildWindowFinder<IntroMenu>::find_window(modal);
    return nullptr;
}

// The menu must be open, as the result of Menu is used directly.
std::string HubTest::WelcomeText()
{
    TTextGraphic* text = Menu()->get_items().get_set("welcome_text")->get_item(0)->get_text();
    return text ? text->GetText().c_str() : "(no text)";
}

void HubTest::WaitForTheOpening()
{
    // Waits at most 1000 frames, 10 seconds of the manual clock, so a menu that never becomes
    // active fails the test instead of hanging it.
    for (unsigned i = 0; i < 1000 && !(Menu() && Menu()->is_active()); ++i)
        Frame();
    ASSERT_TRUE(Menu() && Menu()->is_active()) << "top modal window: " << TopModal();
}

bool HubTest::QuitPosted()
{
    TEvent event;
    TPlatform::GetInstance()->GetEvent(&event);
    return event.type == TEvent::kEventQuit;
}

void HubTest::SkipTutorials()
{
    for (unsigned type = FIRST_HUB_TUTORIAL; type <= LAST_HUB_TUTORIAL; ++type)
        GameState::get_instance()->disable_requester(type);
}

// For a body under RunGame: it makes the user itself and leaves the main loop's window to the
// script, both of which RunHub does by hand.
void HubTest::StartTheGame()
{
    Settings::get_instance()->create_user("player");
    windows()->GetScript()->RunScript("scripts/mainloop.lua");
    ASSERT_EQ("main_menu", TopModal());
    WaitForTheOpening();
    Play();
    ASSERT_EQ("cinematic", TopModal());
}

void HubTest::Play()
{
    // The centre of the sample menu's PLAY button.
    const int play_x = 400, play_y = 216;
    // PLAY loads the profile's progress afresh.
    Mouse(TEvent::kEventMouseDown, play_x, play_y);
    Mouse(TEvent::kEventMouseUp, play_x, play_y);
    // This has to follow the click, because the progress loaded by PLAY would replace tutorials
    // disabled earlier.
    SkipTutorials();
    Frame(2);
}

void HubTest::SkipTheCinematic()
{
    for (int slide = 0; slide < 10 && TopModal() == "cinematic"; ++slide) {
        // One frame more than the guard, as input within it is ignored: a guard of 1000 ms gives
        // 101 frames. The guard starts again after each skip, so the wait is repeated for every
        // slide.
        Frame(Cinematic::INPUT_GUARD_MS / 10 + 1);
        Escape();
        Frame(2);
    }
}

void HubTest::StartAtTheHub()
{
    StartTheGame();
    SkipTheCinematic();
    ASSERT_EQ("time_machine", TopModal());
    Frame(60);
}

void HubTest::Travel(const char* scene)
{
    GameState::get_instance()->select_screen(scene);
    Frame(300);
    Draw();
    Frame(2);
}

void HubTest::Frame(unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        // The clock moves first, so tasks and windows see the new time. Audio does not advance
        // here; only notices already due are delivered.
        mTime->Advance(FRAME_MS);
        TPlatform::GetInstance()->GetTaskList()->DoAll(TTask::kContextNormal);
        TSoundManager::GetInstance()->HandleNotifications();
        TEvent idle;
        windows()->HandleEvent(&idle);
    }
}

void HubTest::PlayOut(unsigned ms)
{
    TSoundManager* engine = TSoundManager::GetInstance();
    ASSERT_TRUE(engine && engine->GetMixer());
    // A little more than asked: resampling holds back a few frames.
    unsigned frames = (ms + 20) * unsigned(TAudioMixer::kDefaultRate) / 1000;
    std::vector<int16_t> out(4096 * TAudioMixer::kChannels);
    while (frames > 0) {
        unsigned pull = std::min(frames, 4096u);
        engine->GetMixer()->Mix(out.data(), pull);
        frames -= pull;
    }
    // Delivers the ends of sounds at once; what a window does about them in its own step still
    // needs a Frame.
    engine->HandleNotifications();
}

void HubTest::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer->BeginDraw(false)) {
        // The layer is drawn directly, since the window manager's own drawing is suspended during
        // a run.
        windows()->DrawLayer();
        renderer->EndDraw(true);
    }
}

void HubTest::Mouse(TEvent::EEventType type, int x, int y)
{
    TEvent event;
    event.type = type;
    event.point = TPoint(x, y);
    windows()->HandleEvent(&event);
}

void HubTest::Click(int x, int y)
{
    // The move comes first so that the button is under the pointer before the press; the closing
    // frame lets the windows act on the click.
    Mouse(TEvent::kEventMouseMove, x, y);
    Mouse(TEvent::kEventMouseDown, x, y);
    Mouse(TEvent::kEventMouseUp, x, y);
    Frame();
}

void HubTest::Key(char key, unsigned flags)
{
    TEvent event;
    event.type = TEvent::kEventKeyDown;
    event.param = key;
    event.flags = flags;
    windows()->HandleEvent(&event);
}

// Goes through the main loop's dispatch, not straight to the windows as Key does, so the game's
// escape handling takes part. No frame is run; the caller adds one where the effect comes with the
// next step.
void HubTest::Escape()
{
    TEvent event;
    event.type = TEvent::kEventKeyDown;
    event.param = TEvent::kEscape;
    dispatch_main_loop_event(event);
}

int HubTest::Played(const char* name)
{
    int count = 0;
    // Finished instances count too, unlike in a count of sounds still playing, so a short click is
    // not missed.
    for (const auto& instance : ExtendedSoundManager::get_initialized_instance().get_instances())
        count += instance->get_sound()->get_file() == sound_file(name).c_str();
    return count;
}

std::string HubTest::TopModal()
{
    TModalWindow* top = Top();
    return top ? top->GetName().c_str() : "(none)";
}

TModalWindow* HubTest::Top()
{
    return windows()->GetTopModalWindow();
}

std::string HubTest::Target()
{
    return gametest::LuaResult("main_loop_target_mode");
}

} // namespace hubtest
