#include "src/sceneplay/script_server.h"

#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/task/task_list.h"
#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "gl/gl_display_handler.h"
#include "sdl/platform_data.h"
#include "src/core/settings.h"
#include "src/sceneplay/scene_player.h"
#include "src/sceneplay/script.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace sceneplay {

namespace {

const int EXIT_SCRIPT_ERROR = 2;
const int EXIT_PANIC = 3;

// Standard output and error go to a script's files while it plays, and
// come back when it is done. What either stream holds is flushed at both
// turns, so that no line lands in another script's file.
class Redirection {
public:
    Redirection(const std::string& output, const std::string& errors)
    {
        fflush(stdout);
        fflush(stderr);
        saved_output = dup(STDOUT_FILENO);
        saved_errors = dup(STDERR_FILENO);
        ok = redirect(output, STDOUT_FILENO) && redirect(errors, STDERR_FILENO);
    }
    ~Redirection()
    {
        fflush(stdout);
        fflush(stderr);
        dup2(saved_output, STDOUT_FILENO);
        dup2(saved_errors, STDERR_FILENO);
        close(saved_output);
        close(saved_errors);
    }
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;

    bool ok = false;

private:
    static bool redirect(const std::string& file, int to)
    {
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        bool done = dup2(fd, to) == to;
        close(fd);
        return done;
    }

    int saved_output = -1;
    int saved_errors = -1;
};

// The window script a script ran in goes with its globals, its coroutine
// (the game's main loop) and what it waited for. The messages the closing
// windows left go unread, logged, as they go at the end of a run of its own.
void retire_window_script(TPlatform* platform)
{
    TWindowManager* windows = platform->GetWindowManager();
    TWindowScript* old = windows->GetScript();
    if (old && platform->GetTaskList()->OrphanTask(old))
        delete old;  // detaches itself from the manager
    windows->DispatchMessages();
    windows->ClearDestroyedWindows();
}

// A fresh window script for the next script, as the engine's start makes it
// (with the string table when the start loaded one).
void replace_window_script(TPlatform* platform, bool string_table)
{
    TWindowManager* windows = platform->GetWindowManager();
    retire_window_script(platform);
    windows->AttachWindowScript(new TWindowScript());
    windows->EnableStringTable(string_table);
}

// The tasks running besides the window script (which goes between scripts).
size_t tasks_besides_window_script(TPlatform* platform)
{
    TTaskList* tasks = platform->GetTaskList();
    return tasks->Count() - (tasks->Holds(platform->GetWindowManager()->GetScript()) ? 1 : 0);
}

// The drawing surface black, as the display's first frame leaves it.
void clear_surface()
{
    TGLDisplayHandler* display = TGLDisplayHandler::GetInstance();
    if (!display)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->BeginDraw(false);
    renderer->Begin2d();
    renderer->FillRect(TURect(0, 0, display->GetDisplayWidth(), display->GetDisplayHeight()), TColor(0, 0, 0, 0));
    renderer->End2d();
    renderer->EndDraw(false);
}

} // namespace

bool parse_request(const std::string& line, Request& out)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 4 || fields[0].empty() || fields[1].empty() || fields[2].empty())
        return false;
    out = {fields[0], fields[1], fields[2], fields[3]};
    return true;
}

ScriptServer::ScriptServer(std::string scratch, int replies) : scratch(std::move(scratch)), replies(replies) {}

int ScriptServer::run(TPlatform* platform)
{
    remember_start(platform);
    open_display();
    root_window = platform->GetWindowManager()->GetTopModalWindow();
    start_window_id = TWindow::GetLastWindowId();
    for (std::string line; std::getline(std::cin, line);) {
        Request request;
        if (!parse_request(line, request)) {
            fprintf(stderr, "scene-play: a request is SCRIPT OUTPUT ERRORS WORKING_FOLDER, tab-separated: \"%s\"\n",
                    line.c_str());
            return EXIT_SCRIPT_ERROR;
        }
        reset(platform);
        bool clean = true;
        int status = serve(platform, request, clean);
        size_t tasks = tasks_besides_window_script(platform);
        bool last = tasks != start_tasks || !clean;
        if (tasks != start_tasks)
            fprintf(stderr, "scene-play: %s left %zu tasks running where the start left %zu: serving ends\n",
                    request.script.c_str(), tasks, start_tasks);
        else if (!clean)
            fprintf(stderr, "scene-play: %s panicked where the engine could not be put back: serving ends\n",
                    request.script.c_str());
        reply(status, last);
        if (last)
            break;
    }
    return 0;
}

int ScriptServer::serve(TPlatform* platform, const Request& request, bool& clean)
{
    Redirection redirection(request.output, request.errors);
    if (!redirection.ok) {
        fprintf(stderr, "scene-play: cannot write \"%s\" or \"%s\"\n", request.output.c_str(),
                request.errors.c_str());
        return EXIT_SCRIPT_ERROR;
    }
    Script script;
    std::string error;
    if (!read_script(request.script, script, error)) {
        fprintf(stderr, "scene-play: %s\n", error.c_str());
        return EXIT_SCRIPT_ERROR;
    }
    ScenePlayer player(script, request.working_folder);
    int status;
    playing = true;
    try {
        status = player.run(platform);
    } catch (const ScriptPanicked&) {
        status = EXIT_PANIC;
        // A panic amid a frame's drawing, or one that kept windows from
        // closing, leaves what the next script would meet.
        clean = player.stopped() && platform->GetWindowManager()->GetTopModalWindow() == root_window &&
                !TRenderer::GetInstance()->InDraw();
    }
    playing = false;
    retire_window_script(platform);
    return status;
}

bool ScriptServer::playing_here() const
{
    return playing && std::this_thread::get_id() == serving_thread;
}

void ScriptServer::silence_script()
{
    fflush(stdout);
    fflush(stderr);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0)
        return;
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

void ScriptServer::open_display()
{
    // As the game opens it: the settings open the display as they start.
    // What they write goes with the first script's reset.
    torvik_interactive::Settings::initialize();
    torvik_interactive::Settings::deinitialize();
}

void ScriptServer::remember_start(TPlatform* platform)
{
    serving_thread = std::this_thread::get_id();
    config = TConfig::mConfigMap;
    start_tasks = tasks_besides_window_script(platform);
    TWindowScript* script = platform->GetWindowManager()->GetScript();
    string_table = script && script->IsStringTableEnabled();
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch, failed))
        scratch_folders.insert(entry.path().string());
}

void ScriptServer::reset(TPlatform* platform)
{
    empty_scratch();
    TConfig::mConfigMap = config;
    kx::UpdateDeveloperMode();
    replace_window_script(platform, string_table);
    // The windows of the script before have gone with it (it left only the
    // root, or serving ended).
    TWindow::SetLastWindowId(start_window_id);
    TPlatformData* data = platform->GetData();
    data->mExitRequested = false;
    data->mCloseRequested = false;
    data->mQueue.clear();
    platform->ShowCursor(true);
    clear_surface();
}

void ScriptServer::empty_scratch()
{
    std::vector<fs::path> left;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch, failed))
        if (!scratch_folders.count(entry.path().string()))
            left.push_back(entry.path());
    // Whatever lies in a folder that goes, goes with it.
    for (const fs::path& path : left)
        fs::remove_all(path, failed);
}

void ScriptServer::reply(int status, bool last)
{
    std::string line = std::to_string(status) + (last ? " last\n" : "\n");
    if (write(replies, line.data(), line.size()) != ssize_t(line.size()))
        _exit(EXIT_SCRIPT_ERROR);
}

} // namespace sceneplay
