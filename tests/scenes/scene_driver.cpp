#include "scene_driver.h"

#include "support/data_gaps.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace scenetest {

const char* const LUA_HELPERS =
    "local function drop(items, name)\n"
    "  local i = 1\n"
    "  while i <= table.getn(items) do\n"
    "    if items[i].name == name then table.remove(items, i) else i = i + 1 end\n"
    "  end\n"
    "end\n";

namespace {

std::vector<uint8_t> bytes_of(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<uint8_t> last_hex_line(const std::vector<std::string>& lines, size_t bytes)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->size() == bytes * 2 && it->find(' ') == std::string::npos)
            return bytes_of(*it);
    return {};
}

} // namespace

std::vector<uint8_t> Played::record() const
{
    return last_hex_line(lines, 740);
}

std::vector<std::vector<uint8_t>> Played::records() const
{
    std::vector<std::vector<uint8_t>> all;
    for (const std::string& line : lines)
        if (line.size() == 740 * 2 && line.find(' ') == std::string::npos)
            all.push_back(bytes_of(line));
    return all;
}

std::vector<uint8_t> Played::state() const
{
    return last_hex_line(lines, 37112);
}

size_t Played::count(const std::string& line) const
{
    size_t n = 0;
    for (const std::string& l : lines)
        n += l == line;
    return n;
}

std::string Played::missing_in_order(const std::vector<std::string>& expected, size_t from) const
{
    size_t at = from;
    for (const std::string& line : expected) {
        while (at < lines.size() && lines[at].compare(0, line.size(), line) != 0)
            ++at;
        if (at == lines.size())
            return line;
        ++at;
    }
    return std::string();
}

size_t Played::find(const std::string& text, size_t from) const
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return std::string::npos;
}

std::vector<std::string> Played::matching(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        for (const std::string& prefix : prefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
                break;
            }
    return found;
}

std::string Played::text() const
{
    std::string all = "exit " + std::to_string(status) + "\n";
    for (const std::string& line : lines)
        all += (line.size() > 200 ? line.substr(0, 200) + "..." : line) + "\n";
    // The driver's own complaint, without the engine's log.
    std::istringstream logged(errors);
    for (std::string line; std::getline(logged, line);)
        if (line.rfind("scene-play:", 0) == 0)
            all += line + "\n";
    return all;
}

std::vector<std::string> Played::data_gaps() const
{
    return KxDataGaps(errors);
}

std::string sound(const char* name)
{
    return std::string("sound caf_sounds ") + name;
}

std::string info_balloon(unsigned info)
{
    return "balloon clean_and_fix_info_" + std::to_string(info);
}

bool close_to(uint32_t expected, uint32_t rgb)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(expected >> shift & 255) - int(rgb >> shift & 255)) > 12)
            return false;
    return true;
}

void expect_probes(const std::string& name, const std::string& script, const std::vector<Probe>& shown,
                   const std::vector<Probe>& hidden)
{
    KxTempFolder folder("kx-scene-shots");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(script + "screenshot " + shot + "\n");
    ASSERT_EQ(0, run.status) << name << "\n" << run.errors << run.text();
    Screenshot picture = read_screenshot(shot);
    ASSERT_EQ(800u, picture.width) << name;
    for (const Probe& probe : shown)
        EXPECT_TRUE(close_to(probe.colour, picture.at(probe.x, probe.y)))
            << name << ": " << probe.what << " not shown: 0x" << std::hex << picture.at(probe.x, probe.y);
    for (const Probe& probe : hidden)
        EXPECT_FALSE(close_to(probe.colour, picture.at(probe.x, probe.y))) << name << ": " << probe.what << " shown";
}

uint32_t u32(const std::vector<uint8_t>& bytes, size_t offset)
{
    if (offset + 4 > bytes.size())
        return 0xDEADBEEF;
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

namespace {

std::string file_text(const std::string& file)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // A last line cut off by the end of the run is no line.
    if (!text.empty() && text.back() != '\n' && !lines.empty())
        lines.pop_back();
    return lines;
}

int exit_status(int raw)
{
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A scene-play serving the scripts over one data folder, one after another
// (scene-play --serve): the engine starts once for all of them, and each
// script still starts from a fresh game state and an empty preferences
// folder. A script that ends the process (a panic, an exception, a crash)
// gets the process's exit status, and the next script a new process.
class Driver {
public:
    explicit Driver(const std::string& data) : data_folder(data)
    {
        // A driver that ended between two scripts must not end the tests
        // with it: the request then fails and says so.
        signal(SIGPIPE, SIG_IGN);
        int requests_pipe[2], replies_pipe[2];
        if (pipe2(requests_pipe, O_CLOEXEC) != 0)
            return;
        if (pipe2(replies_pipe, O_CLOEXEC) != 0) {
            close(requests_pipe[0]);
            close(requests_pipe[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, requests_pipe[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, replies_pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, start_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = SCENE_PLAY, serve = "--serve";
        char* arguments[] = {&program[0], &serve[0], &data_folder[0], nullptr};
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(requests_pipe[0]);
        close(replies_pipe[1]);
        requests = requests_pipe[1];
        replies = fdopen(replies_pipe[0], "r");
    }

    ~Driver() { finish(); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    const std::string& data() const { return data_folder; }
    // Whether it serves another script.
    bool running() const { return pid > 0 && !last; }
    // Whether its process has ended (and said how).
    bool ended() const { return pid <= 0; }

    // Plays the script with its output and log in the files: the status it
    // ended with.
    int play(const std::string& script, const std::string& output, const std::string& errors,
             const std::string& working_folder)
    {
        std::string request = script + "\t" + output + "\t" + errors + "\t" + working_folder + "\n";
        char reply[32];
        if (write(requests, request.data(), request.size()) == ssize_t(request.size()) &&
            fgets(reply, sizeof reply, replies)) {
            if (!started)
                start_text = file_text(start_log);
            started = true;
            // The script left what the next one would meet: the driver ends.
            if (strstr(reply, " last"))
                last = true;
            return atoi(reply);
        }
        // It ended on the way (a panic, an exception, a crash): its status
        // is the script's, and what it said then is in the script's log, or
        // in its own when it ended before the script began.
        if (!started)
            start_text = file_text(start_log);
        int status = finish();
        if (file_text(errors).empty())
            std::ofstream(errors) << file_text(start_log).substr(start_text.size());
        return status;
    }

    // What the engine logged as it started, before the first script: a run
    // of its own logs it ahead of its script's lines.
    const std::string& logged_at_start() const { return start_text; }

    // Ends the driver: its exit status (-1 when it did not run or was
    // killed).
    int finish()
    {
        if (requests >= 0)
            close(requests);
        requests = -1;
        if (replies)
            fclose(replies);
        replies = nullptr;
        int raw = 0;
        int status = pid > 0 && waitpid(pid, &raw, 0) == pid ? exit_status(raw) : -1;
        pid = -1;
        return status;
    }

    // What it logged outside its scripts.
    std::string log() const { return file_text(start_log); }

private:
    std::string data_folder;
    KxTempFolder folder{"kx-scene-driver"};
    const std::string start_log = folder.Path() + "/start.txt";
    pid_t pid = -1;
    int requests = -1;
    FILE* replies = nullptr;
    bool started = false;
    bool last = false;
    std::string start_text;
};

// The serving drivers, one per data folder: the game's data keeps its
// driver for the whole program, a copy's goes when the copy changes or goes.
std::map<std::string, std::unique_ptr<Driver>> gDrivers;

// Ends the driver that serves the folder, failing when it did not end as it
// should (its log then says why: a leak found at its end, for instance).
void end_driver(const std::string& data)
{
    auto found = gDrivers.find(data);
    if (found == gDrivers.end())
        return;
    std::unique_ptr<Driver> driver = std::move(found->second);
    gDrivers.erase(found);
    if (driver->ended())
        return;
    int status = driver->finish();
    EXPECT_EQ(0, status) << "scene-play --serve over " << data << " ended badly:\n" << driver->log();
}

class DriverEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        while (!gDrivers.empty())
            end_driver(gDrivers.begin()->first);
    }
};

const ::testing::Environment* const gDriverEnvironment =
    ::testing::AddGlobalTestEnvironment(new DriverEnvironment);

// KX_SCENE_PLAY_FRESH=1 gives each script a scene-play process of its own,
// as a driver started for it alone plays it.
bool fresh_processes()
{
    const char* value = getenv("KX_SCENE_PLAY_FRESH");
    return value && *value && strcmp(value, "0") != 0;
}

std::string current_folder()
{
    std::error_code failed;
    return std::filesystem::current_path(failed).string();
}

std::string absolute_folder(const std::string& folder, const std::string& from)
{
    namespace fs = std::filesystem;
    return fs::path(folder).is_absolute() ? folder : (fs::path(from) / folder).string();
}

Played play_alone(const std::string& file, const std::string& output, const std::string& errors,
                  const std::string& data, const std::string& working_folder)
{
    std::string command = std::string("'") + SCENE_PLAY + "' '" + data + "' '" + file + "' >'" + output + "' 2>'" +
                          errors + "'";
    if (!working_folder.empty())
        command = "cd '" + working_folder + "' && " + command;
    Played run;
    run.status = exit_status(system(command.c_str()));
    run.lines = lines_of(file_text(output));
    run.errors = file_text(errors);
    return run;
}

Played play_served(const std::string& file, const std::string& output, const std::string& errors,
                   const std::string& data, const std::string& working_folder)
{
    const std::string here = working_folder.empty() ? current_folder() : working_folder;
    const std::string data_folder = absolute_folder(data, here);
    std::unique_ptr<Driver>& driver = gDrivers[data_folder];
    if (!driver)
        driver = std::make_unique<Driver>(data_folder);
    Played run;
    run.status = driver->play(file, output, errors, here);
    run.lines = lines_of(file_text(output));
    run.errors = driver->logged_at_start() + file_text(errors);
    // A driver the script ended, or left unfit to serve, is done; the next
    // script gets a new one.
    if (!driver->running())
        end_driver(data_folder);
    return run;
}

// The files the script's screenshots go to.
std::vector<std::string> screenshot_files(const std::string& script, const std::string& working_folder)
{
    std::vector<std::string> files;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot ", 0) == 0)
            files.push_back(absolute_folder(line.substr(11), working_folder.empty() ? current_folder() : working_folder));
    return files;
}

// KX_SCENE_PLAY_CHECK=1 plays every script twice, in a process of its own
// and served, and fails the test when the two differ in what they printed,
// logged or drew: the check that a served script sees what a fresh process
// would.
bool checking_served()
{
    const char* value = getenv("KX_SCENE_PLAY_CHECK");
    return value && *value && strcmp(value, "0") != 0;
}

void expect_same_served(const std::string& script, const Played& alone, const std::vector<std::string>& pictures,
                        const Played& served, const std::vector<std::string>& files)
{
    EXPECT_EQ(alone.status, served.status) << "served and alone end differently:\n" << script;
    EXPECT_EQ(alone.lines, served.lines) << "served and alone print differently:\n" << script;
    EXPECT_EQ(alone.errors, served.errors) << "served and alone log differently:\n" << script;
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(pictures[i] == file_text(files[i])) << "served and alone draw " << files[i] << " differently:\n"
                                                        << script;
}

} // namespace

Played play(const std::string& script, const std::string& data, const std::string& working_folder)
{
    KxTempFolder folder("kx-scene-script");
    const std::string file = folder.Path() + "/script.txt";
    const std::string output = folder.Path() + "/output.txt";
    const std::string errors = folder.Path() + "/errors.txt";
    std::ofstream(file) << script;
    if (fresh_processes())
        return play_alone(file, output, errors, data, working_folder);
    if (!checking_served())
        return play_served(file, output, errors, data, working_folder);
    Played alone = play_alone(file, output, errors, data, working_folder);
    std::vector<std::string> files = screenshot_files(script, working_folder), pictures;
    for (const std::string& picture : files)
        pictures.push_back(file_text(picture));
    Played served = play_served(file, output, errors, data, working_folder);
    expect_same_served(script, alone, pictures, served, files);
    return served;
}

PlaythroughVisits read_playthrough(const std::string& scene)
{
    PlaythroughVisits cut;
    std::istringstream lines(KxReadFile(KX_SOURCE_DIR "/tests/scenes/playthroughs/" + scene + ".txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("open ", 0) == 0) {
            cut.visits.emplace_back();
            continue;
        }
        if (!cut.visits.empty())
            cut.visits.back() += line + "\n";
        else if (!line.empty() && line[0] != '#')
            cut.set_up += line + "\n";
    }
    return cut;
}

DataCopy::DataCopy()
{
    std::filesystem::copy(std::string(KX_DATA_DIR) + "/assets", folder.Path() + "/assets",
                          std::filesystem::copy_options::recursive);
}

// The copy's driver goes with it.
DataCopy::~DataCopy()
{
    end_driver(folder.Path());
}

void DataCopy::add_scene(const std::string& name, const std::string& change, const std::string& window,
                         const std::string& description) const
{
    // A driver knows the files of its data folder from its start, and reads
    // a scene it knows afresh as the scene opens: only a new one needs a new
    // driver.
    const std::string file = "assets/scenes/" + name + ".lua";
    const bool known = std::filesystem::exists(folder.Path() + "/" + file);
    folder.Write(file, std::string(LUA_HELPERS) + "local d = dofile('" + description + "')\n" + change +
                           "\nMakeDialog{ " + window + "(d) }\n");
    if (!known)
        end_driver(folder.Path());
}

// A driver reads the string table as it starts and keeps what it read:
// one that served the copy before the change would play it as it was.
void DataCopy::add_strings(const std::vector<std::pair<std::string, std::string>>& rows) const
{
    std::string file = folder.Path() + "/assets/strings.xml";
    std::stringstream table;
    table << std::ifstream(file).rdbuf();
    std::string text = table.str();
    std::string added;
    for (const auto& row : rows)
        added += "<Row><Cell><Data>" + row.first + "</Data></Cell><Cell><Data>" + row.second +
                 "</Data></Cell></Row>\n";
    text.insert(text.rfind("</Table>"), added);
    std::ofstream(file) << text;
    end_driver(folder.Path());
}

Played play_variant(const std::string& script, const std::string& change, const std::string& window,
                    const std::string& description)
{
    static const DataCopy variants;
    variants.add_scene("variant", change, window, description);
    return play(script, variants.path());
}

void expect_opening_panic(const InitCase& c, const std::string& window, const std::string& description)
{
    Played run = play_variant("seed 7\nopen variant\n", c.change, window, description);
    EXPECT_EQ(3, run.status) << run.text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("panic " + c.panic, run.lines.back());
}

std::vector<std::pair<std::string, std::string>> bracketed(const std::vector<std::string>& labels)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& label : labels)
        rows.emplace_back(label, "[" + label + "]");
    return rows;
}

} // namespace scenetest
