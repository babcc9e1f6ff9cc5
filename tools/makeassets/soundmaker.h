// Synthesises the game's sound effects and music loops and writes the music list.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

class Mp3Encoder;
class SoundBuffer;

class SoundMaker {
public:
    SoundMaker(std::string outDir, Mp3Encoder& encoder);

    // Every sound and music file, as paths under the data folder.
    static std::vector<std::string> FileNames();

    // Writes every sound, the music loops and config/backmusic.xml.
    bool makeAll(std::string* error);

private:
    // Writes a WAV directly or through lame by the name's extension.
    bool write(const std::string& name, SoundBuffer& sound, int kbps, std::string* error);
    bool writeMusicList(std::string* error);

    std::string m_outDir;
    Mp3Encoder& m_encoder;
};

}  // namespace makeassets
