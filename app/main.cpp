/*
 * Sets up the heap before parsing, then either prints the parser's text and exits with its status
 * or runs the game.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/platform/heap_pages.h"

int main(int argc, char** argv) {
    engine::UseLargeHeapPages(argv);
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.run) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::RunGame(parsed.options);
}
