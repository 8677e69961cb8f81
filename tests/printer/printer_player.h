// A player at the office computer, for the printer's tests: moves the screen pointer by dragging
// the desk mouse (lifting it is not possible: every drag moves the pointer too), clicks by tapping
// the mouse, closes banners at their close box newest first, and presses the dialog's buttons.
// Everything goes through eng::Input at the positions the scene's own objects have.
#pragma once
#include <string>

#include "harness/game_harness.h"
#include "minigames/printer/print_game.h"

class BannerScript;

// The pace the printer's tests click text on at.
constexpr auto kPace = GameHarness::Clicks::Every20thFrame;
// Banners open now.
int Open(PrintGame* game);

class PrinterPlayer {
public:
    explicit PrinterPlayer(GameHarness& h) : h_(h) {}

    // Waits for the scene and clicks through its intro lines until play begins.
    PrintGame* StartPlaying();
    PrintGame* game() const { return PrintGame::Instance; }

    eng::Vec2 MousePos() const;
    eng::Vec2 PointerPos() const;
    // One drag of the mouse: pressed at its middle, moved by delta over some frames, let go.
    void DragMouse(eng::Vec2 delta, int frames = 8);
    // Drags the mouse until the pointer's tip is at target (within a hundredth).
    void MovePointerTo(eng::Vec2 target);
    // A tap on the mouse: the click.
    void Click();
    // Moves the pointer to target and clicks there.
    void ClickAt(eng::Vec2 target);
    // The world position of a dialog button, by name ("Print", "Increase", ...).
    eng::Vec2 ButtonPos(const std::string& name) const;
    // Clicks a button of the dialog (with no banner open it takes the press).
    void Press(const std::string& name);
    // Closes one banner at its close box, chasing it if it wanders; false if it stayed open.
    bool CloseBanner(BannerScript* banner);
    // Closes every open banner, newest (front-most) first.
    bool CloseAllBanners();
    // Lets the frames run until the screen-wide catcher no longer blocks the mouse (a sliding row).
    void WaitUntilMouseFree();

private:
    GameHarness& h_;
};
