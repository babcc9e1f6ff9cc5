// Writes the fuzz target's seed corpus into a folder (tests/fuzz/corpus/).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/fuzzseeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    for (const auto& [strName, bytes] : fuzz::BuildSeeds()) {
        std::ofstream out(std::filesystem::path(argv[1]) / strName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "write_fuzz_seeds: cannot write %s\n", strName.c_str());
            return 1;
        }
    }
    return 0;
}
