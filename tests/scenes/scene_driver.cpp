#include "scene_driver.h"

#include "support/data_gaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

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

Played play(const std::string& script, const std::string& data, const std::string& working_folder)
{
    KxTempFolder folder("kx-scene-script");
    std::string file = folder.Path() + "/script.txt";
    std::string errors = folder.Path() + "/errors.txt";
    std::ofstream(file) << script;
    std::string command = std::string("'") + SCENE_PLAY + "' '" + data + "' '" + file + "' 2>'" + errors + "'";
    if (!working_folder.empty())
        command = "cd '" + working_folder + "' && " + command;
    Played run;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return run;
    char buffer[1 << 16];
    std::string line;
    while (fgets(buffer, sizeof buffer, out)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream written;
    written << std::ifstream(errors).rdbuf();
    run.errors = written.str();
    return run;
}

DataCopy::DataCopy()
{
    std::filesystem::copy(std::string(KX_DATA_DIR) + "/assets", folder.Path() + "/assets",
                          std::filesystem::copy_options::recursive);
}

void DataCopy::add_scene(const std::string& name, const std::string& change, const std::string& window,
                         const std::string& description) const
{
    folder.Write("assets/scenes/" + name + ".lua", std::string(LUA_HELPERS) + "local d = dofile('" + description +
                                                       "')\n" + change + "\nMakeDialog{ " + window + "(d) }\n");
}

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
}

std::vector<std::pair<std::string, std::string>> bracketed(const std::vector<std::string>& labels)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& label : labels)
        rows.emplace_back(label, "[" + label + "]");
    return rows;
}

} // namespace scenetest
