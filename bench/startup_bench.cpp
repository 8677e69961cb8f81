// Start-up against the floor: the game from process start to its first title frame (and exit),
// and bench_bare_window, which only opens the same window and presents one frame, run in turn in
// one invocation so that both see the same machine load. Prints the medians, their ratio and the
// peak memory of each process:
//   startup game G s bare B s ratio R | peak memory game M MB bare N MB
// Usage: bench_startup_bench [--runs N] [--headless] [--play S]
//   --headless  the game headless against the bare program on SDL's offscreen video driver
//   --play S    the game plays S seconds under autoplay (the bare program presents S * 60 frames):
//               peak memory over a stretch of play rather than start-up
// In a window it needs a display (Xvfb in CI: SDL_VIDEODRIVER=x11).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run r;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.peakKb = usage.ru_maxrss;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    bool headless = false;
    double play = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--headless") headless = true;
        else if (a == "--play" && i + 1 < argc) play = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--headless] [--play S]\n", argv[0]);
            return 2;
        }
    }
    const std::string settings = "/tmp/dd-startup-bench-" + std::to_string(getpid()) + ".json";
    std::vector<std::string> game{DD_GAME_BINARY, "--settings", settings, "--seconds", play > 0 ? std::to_string(play) : "0.02"};
    if (play > 0) game.push_back("--autoplay");
    if (headless) game.push_back("--headless");
    std::vector<std::string> bare{DD_BARE_BINARY}, bareEnv;
    if (headless) bareEnv = {"SDL_VIDEODRIVER=offscreen"};
    if (play > 0) bareEnv.push_back("FRAMES=" + std::to_string(int(play * 60)));

    Spawn(game, {});  // warm-up: file cache, shader cache
    Spawn(bare, bareEnv);
    std::vector<double> g, b;
    long gPeak = 0, bPeak = 0;
    for (int i = 0; i < runs; ++i) {
        unlink(settings.c_str());
        Run x = Spawn(game, {});
        Run y = Spawn(bare, bareEnv);
        if (x.status != 0 || y.status != 0) {
            std::fprintf(stderr, "a run failed: game exit %d, bare exit %d\n", x.status, y.status);
            return 1;
        }
        g.push_back(x.seconds);
        b.push_back(y.seconds);
        gPeak = std::max(gPeak, x.peakKb);
        bPeak = std::max(bPeak, y.peakKb);
    }
    unlink(settings.c_str());
    const double mg = Median(g), mb = Median(b);
    std::printf("%s game %.3f s bare %.3f s ratio %.2f | peak memory game %ld MB bare %ld MB ratio %.2f\n",
                play > 0 ? "play" : "startup", mg, mb, mb > 0 ? mg / mb : 0.0, gPeak / 1024, bPeak / 1024,
                bPeak > 0 ? double(gPeak) / double(bPeak) : 0.0);
    return 0;
}
