// The program's entry: the engine's configuration, then the engine, which
// runs the game (game_main.h). The process ends with status 1 when the game
// could not start.

#include "core/platform/entry.h"
#include "src/app/game_main.h"

int main(int argc, char** argv)
{
    torvik_interactive::FrolicumInit();
    QuorvantExec(argc, argv, &torvik_interactive::Main, false);
    return torvik_interactive::main_stopped_at_start() ? 1 : 0;
}
