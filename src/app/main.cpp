// The program's entry. Until the game's own main loop exists this runs a
// small stand-in that shows what the engine hands the game: it opens the
// 800x600 display, registers the window types the game would ("Panel", its
// own, and the engine's slider as "Slider") and a script function that
// opens a dialog from native code, centred ("ShowDialog(script, body,
// title)"), and runs the main window script "scripts/main_window.lua",
// which builds the main screen from a description table and reacts to
// clicks on it. It hands every
// event to the window manager and returns on quit (the script posts one when
// its main window closes), on close, or after the number of seconds given as
// "--seconds=N". A start-up sound plays, and the log tells when it has ended.

#include "core/base/debug.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/script/lua_object_wrapper.h"
#include "core/sound/sound.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_instance.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/slider.h"
#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "core/window/window_style.h"
#include "script/lua.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* const kMainWindowScript = "scripts/main_window.lua";

unsigned SecondsFrom(const char* commandLine)
{
    const char* at = strstr(commandLine, "--seconds=");
    return at ? unsigned(atoi(at + strlen("--seconds="))) : 0;
}

class TPanel;
TWindow* TPanelDynamicCreate();

// A coloured rectangle ("Panel" in descriptions). Its style gives "color"
// (red, green, blue, alpha from 0 to 1) and an optional "command": a click
// hands the script a button press named after the panel together with the
// command, which the script's coroutine runs. A panel with the focus shows
// a light frame.
class TPanel : public TWindow {
public:
    static TClassId ClassId()
    {
        static const TClassId id = RegisterFactory(&TPanelDynamicCreate);
        return id;
    }
    const char* GetTypeName() const override { return "TPanel"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

    void Init(TWindowStyle& style) override
    {
        TWindow::Init(style);
        if (std::unique_ptr<TLuaTable> colour{style.GetTable("color")})
            mColour = TColor(float(colour->GetNumber(1.0, 0)), float(colour->GetNumber(2.0, 0)),
                             float(colour->GetNumber(3.0, 0)), float(colour->GetNumber(4.0, 1)));
        mCommand.reset(style.GetFunction("command"));
        if (mCommand)
            mFlags |= kFlagTakesFocus;
    }

    void Draw() override
    {
        TWindowRenderer* renderer = TWindowManager::GetInstance()->GetRenderer();
        const unsigned w = GetWindowWidth(), h = GetWindowHeight();
        renderer->FillRect(TURect(0, 0, w, h), mColour);
        if (TWindowManager::GetInstance()->GetFocus() != this)
            return;
        const TColor frame(1, 1, 0.85f, 1);
        const unsigned t = 4;
        renderer->FillRect(TURect(0, 0, w, t), frame);
        renderer->FillRect(TURect(0, h - t, w, h), frame);
        renderer->FillRect(TURect(0, 0, t, h), frame);
        renderer->FillRect(TURect(w - t, 0, w, h), frame);
    }

    bool OnMouseUp(const TPoint& point) override
    {
        if (!mCommand)
            return false;
        WriteDbg("panel \"%s\": clicked at (%d, %d)", GetName().c_str(), point.x, point.y);
        mCommand->Push();
        TLuaFunction* command = new TLuaFunction(mCommand->GetState());
        TWindowManager::GetInstance()->OnScriptMessage(CreateNamedMessage(TMessage::kButtonPress, GetName()),
                                                       command);
        return true;
    }

    void OnSetFocus(TWindow*) override { TWindowManager::GetInstance()->InvalidateScreen(); }

private:
    TColor mColour{0.5f, 0.5f, 0.5f, 1};
    std::unique_ptr<TLuaFunction> mCommand;
};

TWindow* TPanelDynamicCreate()
{
    return new TPanel();
}

// Opens a dialog from its script over the top modal window and centres it
// there, as the game opens its dialogs.
void ShowDialog(str script, str body, str title)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* dialog = windows ? windows->DisplayDialog(script, body, title, "dialog") : nullptr;
    TWindow* parent = dialog ? dialog->GetParent() : nullptr;
    if (!parent)
        return;
    dialog->SetWindowPos((int(parent->GetWindowWidth()) - int(dialog->GetWindowWidth())) / 2,
                         (int(parent->GetWindowHeight()) - int(dialog->GetWindowHeight())) / 2);
}

// Logs when the start-up sound has played (or was cut short).
class TStartSoundDone : public TSoundCallBack {
public:
    void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>) override
    {
        WriteDbg("start-up sound played");
    }
};

// Set when start-up stopped before the game ran; the process then ends with
// status 1.
bool gStartUpStopped = false;

// The player's saved games are encrypted with the key the settings file
// gives. A store opened without one could read none of them and would save
// over them, so the game does not start at all.
bool HasPreferencesKey()
{
    if (TPlatform::GetConfig(TPlatform::kEncryptionKey, "").length())
        return true;
    WriteDbg("ERROR: \"::assets/settings.xml\" gives no \"encryptionkey\", without which the saved "
             "games cannot be read; the game does not start. Add <encryptionkey>...</encryptionkey> "
             "to its <settings>.");
    return false;
}

void Main(TPlatform* platform, const char* commandLine)
{
    if (!HasPreferencesKey()) {
        gStartUpStopped = true;
        return;
    }
    platform->SetDisplay(800, 600, false);
    TWindowManager* windows = platform->GetWindowManager();
    windows->AddWindowType("Panel", TPanel::ClassId());
    windows->AddWindowType("Slider", TSlider::ClassId());
    if (TWindowScript* script = windows->GetScript()) {
        lua_State* L = script->GetState();
        lua_pushstring(L, "ShowDialog");
        lua_pushdirectclosure(L, ShowDialog, 0);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
    if (!windows->GetScript() || !windows->GetScript()->RunScript(kMainWindowScript))
        WriteDbg("ERROR: the main window script \"%s\" did not start", kMainWindowScript);
    // The sound is held for the whole loop: a sound nobody holds stops.
    TStartSoundDone startSoundDone;
    std::shared_ptr<TSound> startSound = TSound::Get("sounds/chime.ogg", true, 0);
    if (std::shared_ptr<TSoundInstance> playing = startSound ? startSound->Play(false) : nullptr)
        playing->SetCompleteAction(&startSoundDone, nullptr);
    WriteDbg("game started: command line \"%s\", game \"%s\", version %s", commandLine,
             TPlatform::GetConfig(TPlatform::kGameName, "").c_str(),
             TPlatform::GetConfig(TPlatform::kGameVersion, "").c_str());
    unsigned limit = SecondsFrom(commandLine) * 1000;
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kEventQuit || event.type == TEvent::kEventClose) {
            WriteDbg("event %u: leaving", event.type);
            break;
        }
        if (event.type == TEvent::kEventFocus || event.type == TEvent::kEventFullscreenToggle)
            WriteDbg("event %u param %d", event.type, event.param);
        windows->HandleEvent(&event);
        if (limit && platform->Timer() >= limit) {
            WriteDbg("time is up");
            platform->Exit(0);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The preferences key is not built in: "encryptionkey" comes from the
    // settings file ("::assets/settings.xml"), read during start-up; the
    // game does not start without it. Changing it makes existing
    // preferences unreadable (they are kept aside, not lost).
    TPlatform::SetConfig(TPlatform::kPublisherName, "Harrowick Games");
    TPlatform::SetConfig(TPlatform::kGameName, "The Bumbertons");
    QuorvantExec(argc, argv, Main, false);
    return gStartUpStopped ? 1 : 0;
}
