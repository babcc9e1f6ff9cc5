// The rules' move search and line scan against brute-force references, on
// random line-free boards and on boards without a move.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "client/matchrules.h"
#include "tests/client/boardreference.h"

namespace {

using boardref::Board;
using boardref::InLine;
using boardref::RandomLineFreeBoard;

// Tries the 112 swaps of neighbouring cells in row-major order.
bool BruteForceMove(Board b) {
    // Only the right and lower neighbours are tried, so each pair comes up once: 8 rows of 7
    // sideways swaps plus 7 rows of 8 downward ones make 112.
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int to[2][2] = {{c + 1, r}, {c, r + 1}};
            for (const auto& t : to) {
                if (t[0] > 7 || t[1] > 7)
                    continue;
                BYTE& x = b[r * 8 + c];
                BYTE& y = b[t[1] * 8 + t[0]];
                // Exchanging equal kinds leaves the board as it was, so on a line-free board it
                // cannot make a line.
                if (x == y)
                    continue;
                std::swap(x, y);
                // A line created by the swap must run through one of the two changed cells, so
                // testing those is enough, provided the board held no line before. The second
                // std::swap restores the board for the next try.
                const bool line = InLine(b, c, r) || InLine(b, t[0], t[1]);
                std::swap(x, y);
                if (line)
                    return true;
            }
        }
    }
    return false;
}

// Every cell tested on its own for the runs through it.
bool BruteForceLines(const Board& b, BYTE mask[64]) {
    // Cells are set to 1 but not cleared, so the caller has to pass a zeroed mask. Index 19, for
    // example, is column 3, row 2.
    bool found = false;
    for (int i = 0; i < 64; ++i) {
        if (InLine(b, i % 8, i / 8)) {
            mask[i] = 1;
            found = true;
        }
    }
    return found;
}

constexpr size_t kPool = 256;

const std::vector<Board>& RandomBoards() {
    // Built on the first call and then kept. The benchmarks fetch their pool before the timing
    // loop, so building it is not timed. The fixed seed gives the generator the same sequence in
    // each run.
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(1);
        std::vector<Board> out;
        while (out.size() < kPool)
            out.push_back(RandomLineFreeBoard(rng));
        return out;
    }();
    return boards;
}

// Random kinds 0..6, so that some lines stand on the board.
const std::vector<Board>& BoardsWithLines() {
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(2);
        std::uniform_int_distribution<int> kind(0, 6);
        std::vector<Board> out(kPool);
        for (Board& b : out) {
            for (BYTE& v : b)
                v = static_cast<BYTE>(kind(rng));
        }
        return out;
    }();
    return boards;
}

const std::vector<Board>& NoMoveBoards() {
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(3);
        std::vector<Board> out;
        // Draws boards until 256 of them have no move and drops the rest. The slow search is the
        // judge here, so the pool does not depend on the rules being measured.
        while (out.size() < kPool) {
            Board b = RandomLineFreeBoard(rng);
            if (!BruteForceMove(b))
                out.push_back(b);
        }
        return out;
    }();
    return boards;
}

const std::vector<Board>& Pool(int which) {
    return which == 0 ? RandomBoards() : NoMoveBoards();
}

void SetLabel(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "random" : "no move");
}

void BM_SearchHint(benchmark::State& state) {
    const auto& boards = Pool(static_cast<int>(state.range(0)));
    CMatchRules rules;
    size_t i = 0;
    for (auto _ : state) {
        CPoint start(0, 0), partner;
        benchmark::DoNotOptimize(rules.SearchHint(boards[i++ % kPool].data(), start, partner));
        benchmark::DoNotOptimize(start);
    }
    SetLabel(state);
}
BENCHMARK(BM_SearchHint)->Arg(0)->Arg(1);

void BM_BruteForceMove(benchmark::State& state) {
    const auto& boards = Pool(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BruteForceMove(boards[i++ % kPool]));
    SetLabel(state);
}
BENCHMARK(BM_BruteForceMove)->Arg(0)->Arg(1);

void BM_FindAllMatches(benchmark::State& state) {
    // Pool does not serve here: its random boards are line-free, and argument 0 needs boards on
    // which lines can occur.
    const auto& boards = state.range(0) == 0 ? BoardsWithLines() : NoMoveBoards();
    CMatchRules rules;
    size_t i = 0;
    for (auto _ : state) {
        // Cleared inside the timed loop so that no marks carry over from the previous board;
        // BM_BruteForceLines pays the same cost, which keeps the two comparable.
        BYTE mask[64] = {};
        benchmark::DoNotOptimize(rules.FindAllMatches(boards[i++ % kPool].data(), mask));
        benchmark::DoNotOptimize(mask);
    }
    state.SetLabel(state.range(0) == 0 ? "random" : "no line");
}
BENCHMARK(BM_FindAllMatches)->Arg(0)->Arg(1);

void BM_BruteForceLines(benchmark::State& state) {
    const auto& boards = state.range(0) == 0 ? BoardsWithLines() : NoMoveBoards();
    size_t i = 0;
    for (auto _ : state) {
        BYTE mask[64] = {};
        benchmark::DoNotOptimize(BruteForceLines(boards[i++ % kPool], mask));
        benchmark::DoNotOptimize(mask);
    }
    state.SetLabel(state.range(0) == 0 ? "random" : "no line");
}
BENCHMARK(BM_BruteForceLines)->Arg(0)->Arg(1);

// Both searches over the same boards in one benchmark; the counter
// brute_per_rules is how many times slower the brute force is.
void BM_SearchHintRatio(benchmark::State& state) {
    const auto& boards = Pool(static_cast<int>(state.range(0)));
    CMatchRules rules;
    using Clock = std::chrono::steady_clock;
    Clock::duration rulesTime{}, bruteTime{};
    // One iteration takes the whole pool through the rules and then through the brute force. t1
    // both ends the first interval and starts the second.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const Board& b : boards) {
            CPoint start(0, 0), partner;
            benchmark::DoNotOptimize(rules.SearchHint(b.data(), start, partner));
        }
        const auto t1 = Clock::now();
        for (const Board& b : boards)
            benchmark::DoNotOptimize(BruteForceMove(b));
        const auto t2 = Clock::now();
        rulesTime += t1 - t0;
        bruteTime += t2 - t1;
    }
    // Converted before dividing to keep the fraction: 900 ticks against 600 give 1.5, not 1.
    state.counters["brute_per_rules"] =
        static_cast<double>(bruteTime.count()) / static_cast<double>(rulesTime.count());
    SetLabel(state);
}
BENCHMARK(BM_SearchHintRatio)->Arg(0)->Arg(1);

}  // namespace
