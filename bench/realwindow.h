#pragma once
// What the figures of a real window need: an X display of the bench's own
// and the program run on it as a user runs it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/smoke/xwdimage.h"

namespace benchwindow {

// Xvfb on a display number it picks itself (-displayfd), 24 bits deep. Its
// screen lies in a file the bench maps (-fbdir), so what is on screen can be
// read as it changes without asking the server, and without a process of
// the server's own in between.
class PrivateDisplay {
public:
    PrivateDisplay(int nWidth, int nHeight);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // False with the reason in Error() when the server did not start.
    bool IsOpen() const { return m_pScreen != nullptr; }
    const std::string& Error() const { return m_strError; }
    // ":N", for DISPLAY.
    const std::string& Name() const { return m_strName; }
    pid_t ServerPid() const { return m_ServerPid; }
    // The pixel on screen at (x, y), 0xFFRRGGBB.
    std::uint32_t Pixel(int x, int y) const;

private:
    std::string m_strFolder;
    std::string m_strName;
    std::string m_strError;
    pid_t m_ServerPid = -1;
    const std::uint8_t* m_pScreen = nullptr;
    std::size_t m_nScreenBytes = 0;
    smoke::XwdLayout m_Layout;
};

// The bench's own display of the table's size, started on first use and
// stopped at the bench's end.
PrivateDisplay& BenchDisplay();

// Whether the screen shows the table's background at a good share of a grid
// of points: the game's first frame is on screen.
class TableOnScreen {
public:
    // The background image, as the game draws it at the top-left corner.
    explicit TableOnScreen(const std::string& strBackgroundPng);
    bool IsLoaded() const { return !m_Points.empty(); }
    bool Shows(const PrivateDisplay& display) const;

private:
    struct Point {
        int x, y;
        std::uint32_t rgb;
    };
    std::vector<Point> m_Points;
};

// A program started with the environment given on top of the bench's own
// (NAME=VALUE; an empty VALUE removes NAME), in a folder of its own, its
// output kept in a file there.
class Child {
public:
    Child(const std::string& strProgram, const std::vector<std::string>& env);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool IsStarted() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }
    bool IsRunning() const;
    // Sends SIGTERM if still running, and waits for the end; the exit status
    // (or 128 + signal), the peak resident memory in kB.
    int Stop(long* plPeakKb = nullptr);
    // Waits up to nMs for the end by itself; -1 when it did not end.
    int WaitForEnd(int nMs, long* plPeakKb = nullptr);
    // What the program wrote.
    std::string Output() const;

private:
    int Reap(int nOptions, long* plPeakKb);

    std::string m_strFolder;
    pid_t m_Pid = -1;
    int m_nStatus = -1;
    long m_lPeakKb = 0;
};

// CPU time of a process so far (user + system, every thread), in seconds.
double CpuSeconds(pid_t pid);

// Runs a command to its end; its exit status, -1 when it could not run.
int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env);

}  // namespace benchwindow
