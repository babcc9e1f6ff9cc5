/*
 * Runs one external encoder process per WAV file. start() spawns it without waiting and records a
 * job, so several can run side by side; finish() waits for them in start order, deletes the WAV
 * inputs and empties the list. The destructor calls finish() for jobs still listed.
 */
#include "tools/makeassets/mp3encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace makeassets {

Mp3Encoder::Mp3Encoder(std::string lamePath) : m_lamePath(std::move(lamePath)) {}

Mp3Encoder::~Mp3Encoder() {
    std::string ignored;
    finish(&ignored);
}

bool Mp3Encoder::start(const std::string& wavPath, const std::string& mp3Path, int kbps,
                       std::string* error) {
    const std::string rate = std::to_string(kbps);
    std::vector<std::string> args = {m_lamePath, "--quiet", "-m",    "m",
                                     "-b",       rate,      wavPath, mp3Path};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH when the name has no slash.
    const int rc = posix_spawnp(&pid, m_lamePath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        *error = "cannot run " + m_lamePath + ": " + std::strerror(rc);
        return false;
    }
    m_jobs.push_back({pid, wavPath, mp3Path});
    return true;
}

bool Mp3Encoder::finish(std::string* error) {
    bool ok = true;
    for (const Job& job : m_jobs) {
        int status = 0;
        pid_t got = 0;
        do {
            got = waitpid(job.pid, &status, 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // Only the first failure is reported, but the loop goes on so that the later children
            // are waited for too.
            if (ok) {
                *error = "lame failed on " + job.wavPath;
            }
            ok = false;
        }
        std::remove(job.wavPath.c_str());
    }
    m_jobs.clear();
    return ok;
}

}  // namespace makeassets
