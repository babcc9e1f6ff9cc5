#include "bench/realwindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace benchwindow {
namespace {

std::string MakeFolder(const char* pszPrefix) {
    std::error_code ec;
    std::string strFolder =
        (std::filesystem::temp_directory_path(ec) / (std::string(pszPrefix) + "-XXXXXX")).string();
    return mkdtemp(strFolder.data()) != nullptr ? strFolder : std::string();
}

// The bench's environment with NAME=VALUE entries laid over it.
std::vector<std::string> Environment(const std::vector<std::string>& over) {
    std::vector<std::string> out;
    auto name = [](const std::string& s) { return s.substr(0, s.find('=')); };
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry(*p);
        bool bReplaced = false;
        for (const std::string& o : over)
            bReplaced = bReplaced || name(o) == name(entry);
        if (!bReplaced)
            out.push_back(entry);
    }
    for (const std::string& o : over) {
        if (o.size() > name(o).size() + 1)
            out.push_back(o);
    }
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts argv[0] (searched on PATH) with its output into strLog.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& env,
            const std::string& strFolder, const std::string& strLog, int nExtraFd = -1,
            int nExtraAs = -1) {
    std::vector<std::string> environment = Environment(env);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (nExtraFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, nExtraFd, nExtraAs);
    if (!strFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, strFolder.c_str());
    // A group of its own, so a terminal's Ctrl+C reaches the bench alone.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int StatusOf(int nStatus) {
    if (WIFEXITED(nStatus))
        return WEXITSTATUS(nStatus);
    return WIFSIGNALED(nStatus) ? 128 + WTERMSIG(nStatus) : -1;
}

// Per channel: the screen's depth and the frame's blending round a little.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int nShift = 0; nShift < 24; nShift += 8) {
        const int d =
            static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF);
        if (d > 6 || d < -6)
            return false;
    }
    return true;
}

}  // namespace

PrivateDisplay::PrivateDisplay(int nWidth, int nHeight) : m_strFolder(MakeFolder("kivora-xvfb")) {
    int fds[2];
    if (m_strFolder.empty() || pipe2(fds, O_CLOEXEC) != 0) {
        m_strError = "no folder or pipe for the server";
        return;
    }
    const std::string strScreen = std::to_string(nWidth) + "x" + std::to_string(nHeight) + "x24";
    m_ServerPid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", strScreen, "-nolisten", "tcp",
                         "-fbdir", m_strFolder},
                        {}, "", m_strFolder + "/xvfb.log", fds[1], 3);
    close(fds[1]);
    std::string strNumber;
    pollfd pfd{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        strNumber += c;
    close(fds[0]);
    if (m_ServerPid <= 0 || strNumber.empty()) {
        m_strError = "Xvfb did not start (is it installed?)";
        return;
    }
    m_strName = ":" + strNumber;
    const std::string strFile = m_strFolder + "/Xvfb_screen0";
    const int fd = open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        m_strError = "no screen file " + strFile;
        if (fd >= 0)
            close(fd);
        return;
    }
    m_nScreenBytes = static_cast<std::size_t>(st.st_size);
    void* p = mmap(nullptr, m_nScreenBytes, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) {
        m_strError = "cannot map the screen file";
        return;
    }
    const auto* pScreen = static_cast<const std::uint8_t*>(p);
    if (!smoke::ReadXwdLayout(pScreen, m_nScreenBytes, m_Layout, m_strError) ||
        m_Layout.nWidth < nWidth || m_Layout.nHeight < nHeight) {
        m_strError = "unreadable screen file: " + m_strError;
        munmap(p, m_nScreenBytes);
        return;
    }
    m_pScreen = pScreen;
}

PrivateDisplay::~PrivateDisplay() {
    if (m_pScreen != nullptr)
        munmap(const_cast<std::uint8_t*>(m_pScreen), m_nScreenBytes);
    if (m_ServerPid > 0) {
        kill(m_ServerPid, SIGTERM);
        waitpid(m_ServerPid, nullptr, 0);
    }
    if (!m_strFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
    }
}

std::uint32_t PrivateDisplay::Pixel(int x, int y) const {
    return m_Layout.Pixel(m_pScreen, x, y);
}

PrivateDisplay& BenchDisplay() {
    static PrivateDisplay display(1024, 768);
    return display;
}

TableOnScreen::TableOnScreen(const std::string& strBackgroundPng) {
    SDL_Surface* loaded = IMG_Load(strBackgroundPng.c_str());
    SDL_Surface* back =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (back == nullptr)
        return;
    constexpr int kStep = 16;
    for (int y = kStep / 2; y < back->h; y += kStep) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(back->pixels) + static_cast<size_t>(y) * back->pitch);
        for (int x = kStep / 2; x < back->w; x += kStep)
            m_Points.push_back({x, y, row[x]});
    }
    SDL_FreeSurface(back);
}

bool TableOnScreen::Shows(const PrivateDisplay& display) const {
    // The table draws over the background in places; a third is plenty.
    std::size_t nShown = 0;
    for (const Point& p : m_Points)
        nShown += Near(display.Pixel(p.x, p.y), p.rgb) ? 1 : 0;
    return !m_Points.empty() && nShown * 3 >= m_Points.size();
}

Child::Child(const std::string& strProgram, const std::vector<std::string>& env)
    : m_strFolder(MakeFolder("kivora-bench-run")) {
    if (!m_strFolder.empty())
        m_Pid = Spawn({strProgram}, env, m_strFolder, m_strFolder + "/output.log");
}

Child::~Child() {
    Stop();
    if (!m_strFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
    }
}

int Child::Reap(int nOptions, long* plPeakKb) {
    if (m_Pid > 0) {
        int nStatus = 0;
        rusage usage{};
        if (wait4(m_Pid, &nStatus, nOptions, &usage) == m_Pid) {
            m_nStatus = StatusOf(nStatus);
            m_lPeakKb = usage.ru_maxrss;
            m_Pid = -1;
        }
    }
    if (plPeakKb != nullptr)
        *plPeakKb = m_lPeakKb;
    return m_Pid > 0 ? -1 : m_nStatus;
}

bool Child::IsRunning() const {
    // Looks without reaping: the end is reaped once, with its figures.
    siginfo_t info{};
    return m_Pid > 0 &&
           waitid(P_PID, static_cast<id_t>(m_Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

int Child::Stop(long* plPeakKb) {
    if (m_Pid > 0)
        kill(m_Pid, SIGTERM);
    return Reap(0, plPeakKb);
}

int Child::WaitForEnd(int nMs, long* plPeakKb) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (IsRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return IsRunning() ? Reap(WNOHANG, plPeakKb) : Reap(0, plPeakKb);
}

std::string Child::Output() const {
    std::ifstream in(m_strFolder + "/output.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string strStat((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // Fields after the name in parentheses: the state is field 3, utime 14,
    // stime 15, in clock ticks.
    const std::size_t nClose = strStat.rfind(')');
    if (nClose == std::string::npos)
        return 0.0;
    std::istringstream fields(strStat.substr(nClose + 1));
    std::string strField;
    double dTicks = 0.0;
    for (int nField = 3; nField <= 15 && fields >> strField; ++nField) {
        if (nField >= 14)
            dTicks += std::stod(strField);
    }
    return dTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    const std::string strFolder = MakeFolder("kivora-bench-cmd");
    const pid_t pid = Spawn(argv, env, "", strFolder + "/output.log");
    int nStatus = 0;
    const int nResult = pid > 0 && waitpid(pid, &nStatus, 0) == pid ? StatusOf(nStatus) : -1;
    std::error_code ec;
    std::filesystem::remove_all(strFolder, ec);
    return nResult;
}

}  // namespace benchwindow
