#include "scene_driver.h"

#include <png.h>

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

size_t Played::find(const std::string& text, size_t from) const
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return std::string::npos;
}

uint32_t Screenshot::at(unsigned x, unsigned y) const
{
    return x < width && y < height ? pixels[size_t(y) * width + x] : 0;
}

Screenshot read_screenshot(const std::string& file)
{
    Screenshot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return shot;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return shot;
    }
    shot.width = image.width;
    shot.height = image.height;
    shot.pixels.resize(size_t(shot.width) * shot.height);
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return shot;
}

std::string Played::text() const
{
    std::string all = "exit " + std::to_string(status) + "\n";
    for (const std::string& line : lines)
        all += (line.size() > 200 ? line.substr(0, 200) + "..." : line) + "\n";
    return all;
}

uint32_t u32(const std::vector<uint8_t>& bytes, size_t offset)
{
    if (offset + 4 > bytes.size())
        return 0xDEADBEEF;
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

Played play(const std::string& script, const std::string& data)
{
    KxTempFolder folder("kx-scene-script");
    std::string file = folder.Path() + "/script.txt";
    std::ofstream(file) << script;
    std::string command = std::string("'") + SCENE_PLAY + "' '" + data + "' '" + file + "' 2>/dev/null";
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
    return run;
}

DataCopy::DataCopy()
{
    std::filesystem::copy(std::string(KX_DATA_DIR) + "/assets", folder.Path() + "/assets",
                          std::filesystem::copy_options::recursive);
}

void DataCopy::add_scene(const std::string& name, const std::string& change, const std::string& window) const
{
    folder.Write("assets/scenes/" + name + ".lua", std::string(LUA_HELPERS) +
                                                       "local d = dofile('assets/fixture/scene.lua')\n" + change +
                                                       "\nMakeDialog{ " + window + "(d) }\n");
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

} // namespace scenetest
