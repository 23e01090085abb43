#pragma once
// The scene driver's scripts: one command per line, words separated by
// blanks; empty lines and lines starting with "#" are skipped. Reading
// checks each command's name and word count, so that a broken script stops
// before the engine starts.

#include <string>
#include <vector>

namespace sceneplay {

// Set-up commands shape the profile before anything is open; play commands
// act on what is open (open and screen open it); look commands print and may
// come anywhere.
enum class CommandKind { SET_UP, PLAY, LOOK };

struct Command {
    unsigned line = 0;
    CommandKind kind = CommandKind::PLAY;
    std::vector<std::string> words;  // words[0] is the command's name

    const std::string& name() const { return words[0]; }
    // Word i as a number; false when it is not one (whole, not negative,
    // 64 bits at most).
    bool number(size_t i, unsigned long long& out) const;
    // Word i as a screen coordinate: whole, negative too (the mouse can be
    // left of or above the window), at most 100000 either way.
    bool coordinate(size_t i, int& out) const;
    // Words first..last-1 joined by single blanks.
    std::string joined(size_t first, size_t last) const;
};

struct Script {
    std::vector<Command> commands;
    // The seed of every generator: the "seed" command's, else 0.
    unsigned seed = 0;
};

// False with a message naming the line when the file cannot be read or a
// command is malformed.
bool read_script(const std::string& file, Script& out, std::string& error);

} // namespace sceneplay
