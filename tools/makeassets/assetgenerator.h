// Writes the whole data folder: images, sounds, music and the music list.
#pragma once

#include <string>

namespace makeassets {

struct GeneratorOptions {
    std::string outDir;
    std::string fontPath = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    std::string lamePath = "lame";  // searched on PATH when it has no slash
};

class AssetGenerator {
public:
    explicit AssetGenerator(GeneratorOptions options) : m_options(std::move(options)) {}

    // False with a message on the first failure.
    bool run(std::string* error);

private:
    GeneratorOptions m_options;
};

}  // namespace makeassets
