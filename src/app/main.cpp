// The program's entry: the engine's configuration, then the engine, which
// runs the game (game_main.h). The process ends with status 1 when the game
// could not start and 2 when an exception ended it.

#include "src/app/game_main.h"

int main(int argc, char** argv)
{
    return torvik_interactive::run_game(argc, argv);
}
