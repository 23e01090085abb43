#pragma once
// The gaps in the game's data an engine log tells of: a text the string
// table lacks, a sound name its database lacks. Both are silent in the game
// (an empty text, nothing heard), so the log is the only witness.

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> KxDataGaps(const std::string& log)
{
    std::vector<std::string> gaps;
    std::istringstream logged(log);
    for (std::string line; std::getline(logged, line);)
        if (line.find("Missing string for label") != std::string::npos ||
            line.find("is not defined in the sound database") != std::string::npos)
            gaps.push_back(line);
    return gaps;
}
