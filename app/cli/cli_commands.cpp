// The companion's command words and the usage text.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/cli.h"

namespace {

struct CliCommand {
    const char* word;
    CliHandler handler;
};

// Searched from top to bottom for an exact match, so no two entries may share a word. A new
// command needs an entry here before runCompanion can reach it, and its own text in Usage.
const CliCommand Commands[] = {
    {"catalog", runCatalogCommand},
    {"tables", runTablesCommand},
    {"frame", runFrameCommand},
    {"altaz", runAltAzCommand},
    {"body", runBodyCommand},
    {"tonight", runTonightCommand},
    {"moon", runMoonCommand},
    {"find", runFindCommand},
    {"project", runProjectCommand},
    {"render", runRenderCommand},
    {"coordinate", runCoordinateCommand},
    {"site", runSiteCommand},
};

const char* const Usage =
    "usage: orlendis-cli catalog info | catalog record I | tables bright|segments|labels"
    " | frame INSTANT LAT LON | altaz INSTANT LAT LON RA DEC | body INDEX INSTANT | tonight NOW LAT LON"
    " | moon INSTANT LAT LON | find TEXT [--spanish]"
    " | project INSTANT LAT LON ZOOM CENTRE_RA CENTRE_DEC CX CY RADIUS RA DEC"
    " | render [--mode live|tonight] [--now T] [--lat D --lon D] [--zoom N --centre RA,DEC]"
    " [--select bright:I|body:I|catalog:I|constellation:I|moon] [--spanish] [--chart-focus] [--size WxH] [--scale S] --out FILE.png"
    " | coordinate TEXT 90|180 | site decode HEX | site encode LAT LON | --version";

// The program's name and version, and its licence (the data it carries keep theirs: the
// attribution text names them).
int printVersion() {
    // ORLENDIS_VERSION must be a string literal: the compiler joins it with its neighbours into
    // the format string, so a percent sign in it would be read as a conversion.
    std::printf("orlendis-cli " ORLENDIS_VERSION "\n"
                "Copyright (c) 2026 The Orlendis developers, MIT License\n");
    return 0;
}

}  // namespace

int runCompanion(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0)
        return argc == 2 ? printVersion() : usageError("--version takes no arguments");
    if (argc >= 2) {
        for (const CliCommand& command : Commands) {
            // The handler counts from the word after its own: for "site encode 10 20" argc is 5,
            // and runSiteCommand gets 3 with "encode" as its argv[0].
            if (std::strcmp(argv[1], command.word) == 0) return command.handler(argc - 2, argv + 2);
        }
    }
    // Without a command word there is no argv[1] to quote, so Usage stands alone.
    return usageError(argc >= 2 ? std::string("unknown command '") + argv[1] + "'; " + Usage : Usage);
}
