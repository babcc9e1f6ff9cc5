// Runs Debian's lame on WAV files, several at a time.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace makeassets {

class Mp3Encoder {
public:
    explicit Mp3Encoder(std::string lamePath);
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // Starts encoding; the WAV file is removed once lame is done with it.
    bool start(const std::string& wavPath, const std::string& mp3Path, int kbps,
               std::string* error);
    // Waits for every started job; false with a message if one failed.
    bool finish(std::string* error);

private:
    struct Job {
        pid_t pid;
        std::string wavPath;
        std::string mp3Path;
    };

    std::string m_lamePath;
    std::vector<Job> m_jobs;
};

}  // namespace makeassets
