// One run of the game as the command line asks, in the steps of a start: open the platform, load
// the content, make the start scene's art, then frame after frame until the player quits or a stop
// condition holds. A desktop loop calls Frame until it returns false; a browser calls it once per
// animation frame (it must never block the page, so nothing here waits for a thread).
#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "game_flow/game_setup.h"

namespace eng {
class Content;
class Platform;
class Template;
}  // namespace eng

namespace app {

class GameRun {
public:
    explicit GameRun(const Options& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Opens the platform and starts loading. False when the run cannot start (ExitCode says how).
    bool Start();
    // One frame (or, until the start scene's art is made, one slice of it). False once the run
    // is over: Finish then gives the exit status.
    bool Frame();
    int Finish();
    // For a process that ends right after the run: writes what the save store holds unwritten and
    // flushes the log. The window, its GL context and the libraries are then left to the system,
    // which frees them at once (tearing them down by hand costs a window tens of milliseconds).
    void SaveForExit();
    int ExitCode() const { return exitCode_; }
    eng::Engine& engine() { return engine_; }

    // Time given each frame to making the next scene's art, where there is no thread for it.
    static constexpr double kSliceBudgetMs = 6.0;

private:
    bool FinishLoading();
    bool Fail(const std::string& error);
    void TakeDueScreenshots();

    Options options_;
    eng::Engine engine_;
    std::unique_ptr<eng::Platform> platform_;
    GameOptions game_;
    eng::Content* content_ = nullptr;
    std::future<std::shared_ptr<eng::Template>> loading_;
    std::shared_ptr<eng::Template> root_;
    std::shared_ptr<void> startArt_;
    bool warming_ = false;  // the start scene's art is made in slices before the first step
    bool running_ = false;
    bool untilSeen_ = false;
    bool wasAway_ = false;
    bool firstShown_ = false;  // the window has shown a stepped frame: background work may start
    int exitCode_ = 0;
    std::vector<bool> taken_;
};

}  // namespace app
