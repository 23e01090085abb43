/*
 * Reads a scene script into a list of commands, stopping at the first line that breaks a rule.
 * Each line is split into words, check holds them against the SHAPES table, and only then does the
 * command get its kind and join the list. The methods of Command turn single words into numbers or
 * coordinates, or put several back together as text.
 */
#include "src/sceneplay/script.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sceneplay {

namespace {

// Words each command takes after its name: least and most.
struct Shape {
    const char* name;
    CommandKind kind;
    size_t least, most;
};

constexpr CommandKind SET_UP = CommandKind::SET_UP;
constexpr CommandKind PLAY = CommandKind::PLAY;
constexpr CommandKind LOOK = CommandKind::LOOK;
// "until" takes a text of any number of words before its time.
constexpr size_t ANY = size_t(-1);

const Shape SHAPES[] = {
    {"seed", SET_UP, 1, 1},    {"developer", SET_UP, 1, 1},  {"profile", SET_UP, 1, 1},
    {"tutorials", SET_UP, 1, 1}, {"poke", SET_UP, 4, 4},     {"state", SET_UP, 0, 3},
    {"units", SET_UP, 1, 1},   {"gadget", SET_UP, 1, 1},     {"open", PLAY, 1, 1},
    {"screen", PLAY, 1, 2},    {"click", PLAY, 2, 2},        {"down", PLAY, 2, 2},
    {"up", PLAY, 2, 2},        {"move", PLAY, 2, 2},         {"key", PLAY, 1, 2},
    {"escape", PLAY, 0, 0},    {"wait", PLAY, 1, 1},         {"until", PLAY, 2, ANY},
    {"screenshot", PLAY, 1, 1}, {"record", LOOK, 1, 1},      {"cursor", LOOK, 0, 0},
};

const Shape* shape_of(const std::string& name)
{
    for (const Shape& shape : SHAPES)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

std::string check(const Command& command)
{
    const Shape* shape = shape_of(command.name());
    if (!shape)
        return "unknown command \"" + command.name() + "\"";
    // A command needs at least its name here, or the count would wrap round to a huge number;
    // read_script skips empty lines before it calls check.
    size_t count = command.words.size() - 1;
    // "state" alone prints the record; with three words it writes to it.
    bool state_shape = command.name() == "state" && count != 0 && count != 3;
    // The table lets 0 to 3 words through for "state", so state_shape has to refuse one and two.
    if (count < shape->least || count > shape->most || state_shape)
        return "wrong number of words for \"" + command.name() + "\"";
    if (command.name() == "seed") {
        unsigned long long seed;
        // number takes up to 64 bits: 4294967296 parses, and only the second test refuses it.
        if (!command.number(1, seed) || seed > 0xFFFFFFFFull)
            return "the seed must be a number of 32 bits";
    }
    unsigned long long ms;
    // The time is the last word: in "until all done 500" count is 3 and words[3] is "500".
    if (command.name() == "until" && !command.number(count, ms))
        return "expected until TEXT MS, MS a number of milliseconds";
    return std::string();
}

} // namespace

bool Command::number(size_t i, unsigned long long& out) const
{
    // strtoull accepts a minus sign and would wrap "-1" round to the largest value.
    if (i >= words.size() || words[i].empty() || words[i][0] == '-')
        return false;
    const char* text = words[i].c_str();
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // make a good number fail.
    errno = 0;
    // Base 0 reads "0x10" as 16 and "010" as 8. The result is written even when the word is then
    // refused, as "12ms" is for its rest.
    out = strtoull(text, &end, 0);
    return errno == 0 && end && *end == '\0';
}

std::string Command::joined(size_t first, size_t last) const
{
    std::string text;
    // A last beyond the end is cut off. With the words until, all, done, 500, joined(1, 3) gives
    // "all done".
    for (size_t i = first; i < last && i < words.size(); ++i)
        text += (text.empty() ? "" : " ") + words[i];
    return text;
}

bool Command::coordinate(size_t i, int& out) const
{
    if (i >= words.size())
        return false;
    // number refuses a sign, so one minus is taken off first: "-5" is read as 5 and negated below,
    // while "-" and "--5" still fail.
    bool negative = !words[i].empty() && words[i][0] == '-';
    Command positive;
    positive.words.push_back(negative ? words[i].substr(1) : words[i]);
    unsigned long long value;
    if (!positive.number(0, value) || value > 100000)
        return false;
    out = negative ? -int(value) : int(value);
    return true;
}

bool read_script(const std::string& file, Script& out, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script \"" + file + "\"";
        return false;
    }
    std::string text;
    unsigned line = 0;
    while (std::getline(in, text)) {
        // Skipped lines count too, so that the number in a message matches the file.
        ++line;
        Command command;
        command.line = line;
        std::istringstream words(text);
        for (std::string word; words >> word;)
            command.words.push_back(word);
        // The empty test must come first, since name() reads words[0]. A "#" further along a line
        // is an ordinary word.
        if (command.words.empty() || command.name()[0] == '#')
            continue;
        std::string problem = check(command);
        if (!problem.empty()) {
            error = "line " + std::to_string(line) + ": " + problem;
            return false;
        }
        // Never null here, as check has already refused unknown names.
        const Shape* shape = shape_of(command.name());
        // "state" alone prints the record.
        command.kind = command.name() == "state" && command.words.size() == 1 ? LOOK : shape->kind;
        // A later "seed" replaces an earlier one. The value parses and fits in 32 bits, as check
        // has made sure.
        if (command.name() == "seed") {
            unsigned long long seed = 0;
            command.number(1, seed);
            out.seed = unsigned(seed);
        }
        out.commands.push_back(command);
    }
    return true;
}

} // namespace sceneplay
