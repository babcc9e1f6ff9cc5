// The program as a player runs it, in a real window on the bench's own X
// display, timed and weighed as a whole process from outside:
//
//   LaunchToFirstFrame  from the start of the process to its first frame on
//                       screen (the screen read as the server draws it)
//   WaitingStage        CPU share of one core over 10 s at the waiting stage
//                       (seconds 2 to 12 after the first frame), peak memory
//   InGame              the same over 10 s of a game, the computer players
//                       moving, after a click on Start
//
// cpu_percent is the program's user + system time of all its threads over
// the wall time; xserver_cpu_percent is the display server's over the same
// span, for what the program hands over to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/realwindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchwindow::Child;
using benchwindow::CpuSeconds;
using benchwindow::PrivateDisplay;

// The Start button's middle, where the view shows it at the waiting stage.
constexpr int kStartX = 650;
constexpr int kStartY = 444;
// The waiting stage closes the window 15 s after the table shows.
constexpr int kWaitingStageMs = 15000;

const benchwindow::TableOnScreen& Table() {
    static const benchwindow::TableOnScreen table(std::string(KIVORA_DATA_DIR) +
                                                  "/Images/back.png");
    return table;
}

// The audio driver the bench was started with (its main picks the silent
// one for itself when none is set).
const std::string kAudioDriver = [] {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return std::string(driver != nullptr ? driver : "");
}();

// The program as a user starts it: the display found through DISPLAY alone.
std::vector<std::string> ProgramEnvironment(const PrivateDisplay& display) {
    return {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=" + kAudioDriver};
}

// Waits until the table is on screen; false when the program ended or
// nothing showed within the bound.
bool WaitForTable(const PrivateDisplay& display, const Child& child, int nMs) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(nMs);
    while (!Table().Shows(display)) {
        if (!child.IsRunning() || Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Starts the program and waits for its table on screen; null, with the
// benchmark skipped, when none shows.
std::unique_ptr<Child> StartProgram(benchmark::State& state) {
    const PrivateDisplay& display = benchwindow::BenchDisplay();
    auto child = std::make_unique<Child>(KIVORA_PROGRAM, ProgramEnvironment(display));
    if (!WaitForTable(display, *child, 10000)) {
        state.SkipWithError(("no table on screen: " + child->Output()).c_str());
        return nullptr;
    }
    return child;
}

bool ReadyToMeasure(benchmark::State& state) {
    const PrivateDisplay& display = benchwindow::BenchDisplay();
    if (!display.IsOpen()) {
        state.SkipWithError(display.Error().c_str());
        return false;
    }
    if (!Table().IsLoaded()) {
        state.SkipWithError("the game's images are missing; build the kivora_assets target");
        return false;
    }
    // Nothing of an earlier run left on screen.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (Table().Shows(display) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!ReadyToMeasure(state))
        return;
    const PrivateDisplay& display = benchwindow::BenchDisplay();
    std::vector<double> t;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const std::unique_ptr<Child> child = StartProgram(state);
        if (!child)
            return;
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        child->Stop();
        // Its window gone before the next start.
        while (Table().Shows(display))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::sort(t.begin(), t.end());
    state.counters["launch_ms"] = t[t.size() / 2];
    state.counters["launch_min_ms"] = t.front();
    state.counters["launch_max_ms"] = t.back();
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(11)->Unit(benchmark::kMillisecond);

// CPU shares of the program and the server over 10 s from `from`.
void MeasureCpu(benchmark::State& state, const Child& child, Clock::time_point from) {
    const pid_t server = benchwindow::BenchDisplay().ServerPid();
    std::this_thread::sleep_until(from);
    const double c0 = CpuSeconds(child.Pid());
    const double s0 = CpuSeconds(server);
    const Clock::time_point t0 = Clock::now();
    std::this_thread::sleep_until(from + std::chrono::seconds(10));
    const double dWall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds(child.Pid()) - c0) / dWall;
    state.counters["xserver_cpu_percent"] = 100.0 * (CpuSeconds(server) - s0) / dWall;
}

void BM_WaitingStage(benchmark::State& state) {
    if (!ReadyToMeasure(state))
        return;
    for (auto _ : state) {
        const std::unique_ptr<Child> program = StartProgram(state);
        if (!program)
            return;
        Child& child = *program;
        const Clock::time_point shown = Clock::now();
        MeasureCpu(state, child, shown + std::chrono::seconds(2));
        // The waiting stage ends by itself, and cleanly.
        long lPeakKb = 0;
        const int nStatus = child.WaitForEnd(kWaitingStageMs, &lPeakKb);
        if (nStatus != 0) {
            state.SkipWithError(("the waiting stage ended with status " + std::to_string(nStatus) +
                                 ": " + child.Output())
                                    .c_str());
            return;
        }
        state.counters["peak_rss_mb"] = static_cast<double>(lPeakKb) / 1024.0;
    }
}
BENCHMARK(BM_WaitingStage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InGame(benchmark::State& state) {
    if (!ReadyToMeasure(state))
        return;
    const PrivateDisplay& display = benchwindow::BenchDisplay();
    for (auto _ : state) {
        const std::unique_ptr<Child> program = StartProgram(state);
        if (!program)
            return;
        Child& child = *program;
        const Clock::time_point shown = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int nClick = benchwindow::RunCommand(
            {"xdotool", "search", "--sync", "--all", "--pid", std::to_string(child.Pid()), "--name",
             "", "mousemove", "--window", "%1", std::to_string(kStartX), std::to_string(kStartY),
             "click", "1"},
            {"DISPLAY=" + display.Name()});
        if (nClick != 0) {
            state.SkipWithError("xdotool could not press Start (is it installed?)");
            return;
        }
        // Past the start animation.
        MeasureCpu(state, child, shown + std::chrono::seconds(3));
        // A game runs on past the end of the waiting stage.
        std::this_thread::sleep_until(shown + std::chrono::milliseconds(kWaitingStageMs + 1000));
        if (!child.IsRunning()) {
            state.SkipWithError(("no game: the program ended: " + child.Output()).c_str());
            return;
        }
        long lPeakKb = 0;
        child.Stop(&lPeakKb);
        state.counters["peak_rss_mb"] = static_cast<double>(lPeakKb) / 1024.0;
    }
}
BENCHMARK(BM_InGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
