// kivora_makeassets [--font FILE] [--lame PROGRAM] OUTDIR
// Draws and synthesises the game's data folder at build time, without a display.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/makeassets/assetgenerator.h"

// Turns the command line into generator options, runs the generator once and returns 0 on success,
// 1 with a message when the run fails, or 2 on bad usage.
int main(int argc, char** argv) {
    makeassets::GeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--font" || arg == "--lame") && i + 1 < argc) {
            (arg == "--font" ? options.fontPath : options.lamePath) = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            options.outDir = arg;
        } else {
            // Clearing outDir marks bad usage: an unknown option, one without its value or a
            // second directory all lead to the usage text.
            options.outDir.clear();
            break;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "usage: %s [--font FILE] [--lame PROGRAM] OUTDIR\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!makeassets::AssetGenerator(options).run(&error)) {
        std::fprintf(stderr, "kivora_makeassets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
