#include "printer/printer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/mouse_script.h"
#include "minigames/printer/pointer_script.h"
#include "minigames/printer/print_game_window.h"
#include "services/input_handler.h"

namespace {
constexpr float kGain = PointerScript::kGain;
constexpr float kSmallestDrag = 0.08f;  // well clear of the mouse's click slack

eng::Object* Mouse() { return PrintGame::Instance->object()->Find("Mouse"); }
eng::Object* Pointer() { return PrintGame::Instance->object()->Find("Pointer"); }
const MouseScript& Pad() { return *Mouse()->GetComponent<MouseScript>(); }

// Where the mouse has to be (per axis) so that the pointer can get from p to t, given the ranges.
float PreMove(float m, float p, float t, float mMin, float mMax) {
    float need = (t - p) / kGain;
    if (m + need > mMax) return mMin;  // too far to go: first all the way back
    if (m + need < mMin) return mMax;
    return m;
}
}  // namespace

int Open(PrintGame* game) { return int(game->Window->ActiveBanners.size()); }

PrintGame* PrinterPlayer::StartPlaying() {
    return h_.StartPlaying<PrintGame>(60, kPace);
}

eng::Vec2 PrinterPlayer::MousePos() const { return Mouse()->Position().xy(); }

eng::Vec2 PrinterPlayer::PointerPos() const { return Pointer()->Position().xy(); }

void PrinterPlayer::WaitUntilMouseFree() {
    h_.RunUntil([] { return !InputHandler::Instance || !InputHandler::Instance->IsEnabled(); }, 2);
}

void PrinterPlayer::DragMouse(eng::Vec2 delta, int frames) {
    WaitUntilMouseFree();
    eng::Vec2 from = MousePos();
    h_.Down(from);
    h_.Step();
    for (int i = 1; i <= frames; ++i) {
        h_.MoveTo(from + delta * (float(i) / float(frames)));
        h_.Step();
    }
    h_.Up(from + delta);
    h_.Step();
}

void PrinterPlayer::MovePointerTo(eng::Vec2 target) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        eng::Vec2 m = MousePos(), p = PointerPos();
        if (eng::Vec2::Distance(p, target) < 0.01f) return;
        const MouseScript& pad = Pad();
        eng::Vec2 pre{PreMove(m.x, p.x, target.x, pad.AreaMin.x, pad.AreaMax.x),
                      PreMove(m.y, p.y, target.y, pad.AreaMin.y, pad.AreaMax.y)};
        if (!(pre == m)) {
            DragMouse(pre - m);
            continue;
        }
        eng::Vec2 d = (target - p) / kGain;
        if (d.Length() < kSmallestDrag) {
            // A drag this short would end where it began, and that is a click: out and back.
            eng::Vec2 centre = (pad.AreaMin + pad.AreaMax) * 0.5f;
            eng::Vec2 away = (centre - m).Normalized();
            if (away.Length() == 0) away = {1, 0};
            DragMouse(away * 0.4f);
            continue;
        }
        DragMouse(d);
    }
    EXPECT_LT(eng::Vec2::Distance(PointerPos(), target), 0.01f) << "the pointer did not get there";
}

void PrinterPlayer::Click() {
    WaitUntilMouseFree();
    h_.Tap(MousePos());
    h_.Step(3);
}

void PrinterPlayer::ClickAt(eng::Vec2 target) {
    MovePointerTo(target);
    Click();
}

eng::Vec2 PrinterPlayer::ButtonPos(const std::string& name) const {
    eng::Object* b = PrintGame::Instance->Window->object()->Find(name);
    EXPECT_NE(b, nullptr) << "no button " << name;
    return b ? b->Position().xy() : eng::Vec2{};
}

void PrinterPlayer::Press(const std::string& name) { ClickAt(ButtonPos(name)); }

bool PrinterPlayer::CloseBanner(BannerScript* banner) {
    auto& open = PrintGame::Instance->Window->ActiveBanners;
    auto isOpen = [&] { return std::find(open.begin(), open.end(), banner) != open.end(); };
    // It takes no clicks in its first half second.
    h_.RunUntil([&] { return !isOpen() || (banner->myCollider && banner->myCollider->enabled()); }, 1);
    for (int attempt = 0; attempt < 6 && isOpen(); ++attempt) {
        // The middle of the close box, where the banner is now; a short drag to get there.
        eng::Vec2 box = banner->object()->Position().xy() - eng::Vec2(0.22f, 0.22f);
        // A banner at the right edge has its box partly beyond the pointer's reach.
        box.x = std::min(box.x, Pointer()->GetComponent<PointerScript>()->AreaMax.x - 0.01f);
        MovePointerTo(box);
        eng::Vec2 d = PointerPos() - banner->object()->Position().xy();
        if (d.x > -BannerScript::kCloseBox + 0.03f && d.x < -0.03f && d.y > -BannerScript::kCloseBox + 0.03f &&
            d.y < -0.03f) {
            Click();
            h_.RunUntil([&] { return !isOpen(); }, 0.5);
        }
    }
    return !isOpen();
}

bool PrinterPlayer::CloseAllBanners() {
    auto& open = PrintGame::Instance->Window->ActiveBanners;
    for (int guard = 0; guard < 200 && !open.empty(); ++guard)
        if (!CloseBanner(open.back())) return false;
    return open.empty();
}
