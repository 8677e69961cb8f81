// A whole round headless, start-up included: the real-input bot plays from the title to the end
// screen in this process, as `dreary-days --headless --autoplay` does. Prints the game time, the
// wall time and their ratio (goal: at least 1,000 x real time), the median of a few rounds:
//   round game G s wall W s realtime R x
// Usage: bench_round_bench [--runs N] [--seed S]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/autoplay_mode.h"
#include "app/game_run.h"

int main(int argc, char** argv) {
    int runs = 5;
    unsigned long long seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    const std::string save = "/tmp/dd-round-bench-" + std::to_string(getpid()) + ".json";
    std::vector<double> ratios, walls, games;
    for (int r = 0; r < runs; ++r) {
        std::remove(save.c_str());
        std::remove((save.substr(0, save.size() - 5) + ".options.json").c_str());
        app::Options o;
        o.headless = true;
        o.autoplay = AutoplayMode::Real;
        o.seed = seed;
        o.settingsPath = save;
        o.seconds = 7200;
        o.until = "EndScreen = STARTED";
        // The game's log would cost the terminal's time, not the game's.
        std::fflush(stdout);
        const int keep = dup(1), null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        const auto start = std::chrono::steady_clock::now();
        double game = 0;
        {
            app::GameRun run(o);
            if (run.Start())
                while (run.Frame()) {
                }
            game = run.engine().UnscaledTime();
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fflush(stdout);
        dup2(keep, 1);
        close(null);
        close(keep);
        games.push_back(game);
        walls.push_back(wall);
        ratios.push_back(game / wall);
    }
    std::remove(save.c_str());
    auto median = [](std::vector<double> v) { std::sort(v.begin(), v.end()); return v[v.size() / 2]; };
    std::printf("round game %.1f s wall %.3f s realtime %.0f x\n", median(games), median(walls), median(ratios));
    return 0;
}
