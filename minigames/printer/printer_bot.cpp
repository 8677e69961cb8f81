// The office computer's player. He moves the pointer by dragging the desk mouse (one and a half
// times its travel; when the pad runs out he pushes the pointer against the monitor's edge to win
// room) and clicks by tapping the mouse. Pop-ups first, newest (front-most) first, at their close
// box: he goes for it as it opens and clicks once it has sat for half a second (it takes no click
// before). Things that move he leads by what he saw them do, once they have stopped shaking.
// Then the chore: twelve copies and print, step to his glasses and order, or press the heart.
// To lose he prints too soon, orders the wrong pair, or clicks the pop-ups instead of closing them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/mouse_script.h"
#include "minigames/printer/pointer_script.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_glasses_holder.h"
#include "minigames/printer/print_game_window.h"

namespace {

using eng::Vec2;

constexpr double kReaction = 0.225;     // the middle of the bot's reaction delay
constexpr double kQuickest = 0.15;      // its shortest
constexpr double kTapLag = 0.05;        // from the end of a drag to the tap's press
constexpr float kGain = PointerScript::kGain;
constexpr float kShortestDrag = 0.08f;  // shorter, and the mouse would call it a click
constexpr float kDragSpeed = 9;         // units per second of finger
constexpr double kShortestStroke = 0.12;
constexpr double kArmed = 0.6;          // a pop-up takes clicks half a second after it opens
constexpr double kSlide = 0.45;         // the shop's row slides for 0.3 s
constexpr float kBoxAim = 0.19f;        // into the close box from the pop-up's corner
constexpr float kEdge = 0.03f;          // kept from the ends of the pad and the monitor
constexpr float kDrift = 1.5f;          // units per second: the pop-ups and the love window drift slower

Vec2 Clamp(Vec2 p, Vec2 lo, Vec2 hi, float margin) {
    return {std::clamp(p.x, lo.x + margin, hi.x - margin), std::clamp(p.y, lo.y + margin, hi.y - margin)};
}

// Where something moving at v along an axis that turns at lo and hi will be after t.
float Bounce(float p, float v, float t, float lo, float hi) {
    float q = p + v * t;
    if (hi > lo) {
        if (q > hi) q = 2 * hi - q;
        if (q < lo) q = 2 * lo - q;
    }
    return q;
}

class PrintGameBot : public AutoplayBotOf<PrintGame> {
protected:
    void Play(PrintGame& game, AutoplayMoves& m) override {
        eng::Object* mouseObj = game.object()->Find("Mouse");
        eng::Object* pointerObj = game.object()->Find("Pointer");
        PrintGame_window* window = game.Window;
        if (!mouseObj || !pointerObj || !window) return;
        mouse = mouseObj->GetComponent<MouseScript>();
        pointer = pointerObj->GetComponent<PointerScript>();
        if (!mouse || !pointer) return;
        now = m.SeenAt();
        if (!seenPlay) {
            seenPlay = true;
            loseAfter = int(m.Random(1, 4));  // how soon he gives up when he plays to lose
        }
        if (RowSliding(window)) return;

        BannerScript* newest = nullptr;
        for (auto& b : window->ActiveBanners)
            if (b) newest = b;
        if (newest) {
            // Losing at the heart, he clicks the advert itself: each click opens one more.
            DealWithPopUp(*newest, m, m.Losing() && game.PartIII);
            return;
        }
        if (game.PartIII) Love(game, m);
        else if (game.PartII) Glasses(game, m);
        else Counter(game, m);
    }

private:
    struct Step {
        Vec2 by;
        double seconds;
    };
    struct Seen {
        Vec2 pos;
        double at = -1;
        double first = -1;
        std::vector<Vec2> v;  // over the last frames
        std::vector<Step> steps;  // how far it went in each of the last frames
    };

    // Its velocity, once three frames in a row agree on it and it drifts no faster than things on
    // this screen drift (a shaking pop-up, or one turning at the edge, does not); else none yet.
    // Something that goes the same step every frame goes steadily too, over frames of any length.
    std::optional<Vec2> Watch(const eng::Object* o, Vec2 pos) {
        Seen& s = seen[o->Id()];
        if (s.first < 0) s.first = now;
        double dt = now - s.at;
        if (s.at >= 0 && dt > 0 && dt < 0.1) {
            s.v.push_back((pos - s.pos) / float(dt));
            s.steps.push_back({pos - s.pos, dt});
            if (s.v.size() > 3) s.v.erase(s.v.begin());
            if (s.steps.size() > 8) s.steps.erase(s.steps.begin());
        } else {
            s.v.clear();
            s.steps.clear();
        }
        s.pos = pos;
        s.at = now;
        if (s.v.size() < 3) return std::nullopt;
        bool steady = true;
        for (const Vec2& v : s.v) steady = steady && (v - s.v.back()).Length() <= 0.1f && v.Length() <= kDrift;
        if (steady) return s.v.back();
        return SteadySteps(s);
    }
    // The same step each of the last, uneven frames: its speed is the step over the frames' mean
    // length (the heart's window drifts so, a little faster than it would at 60 a second).
    static std::optional<Vec2> SteadySteps(const Seen& s) {
        if (s.steps.size() < 4) return std::nullopt;
        double frames = 0, shortest = 1, longest = 0;
        for (const Step& k : s.steps) {
            frames += k.seconds;
            shortest = std::min(shortest, k.seconds);
            longest = std::max(longest, k.seconds);
        }
        if (longest - shortest < 1e-4) return std::nullopt;  // even frames: the speeds above said it all
        Vec2 step = s.steps.back().by;
        for (size_t i = s.steps.size() - 3; i < s.steps.size(); ++i)
            if ((s.steps[i].by - step).Length() > 1e-4f || step.Length() == 0) return std::nullopt;
        Vec2 v = step / float(frames / double(s.steps.size()));
        if (v.Length() > kDrift * 1.25f) return std::nullopt;
        return v;
    }
    double Age(const eng::Object* o) const {
        auto it = seen.find(o->Id());
        return it == seen.end() ? 0 : now - it->second.first;
    }

    bool RowSliding(PrintGame_window* window) {
        if (!window->GlassesHolder) return false;
        float x = window->GlassesHolder->object()->Position().x;
        bool moving = std::fabs(x - rowX) > 1e-4f;
        rowX = x;
        return moving;
    }

    Vec2 PointerAt() const { return pointer->object()->Position().xy(); }
    Vec2 MouseAt() const { return mouse->object()->Position().xy(); }

    void DealWithPopUp(BannerScript& banner, AutoplayMoves& m, bool clickAdvert) {
        eng::Object* o = banner.object();
        Vec2 corner = o->Position().xy();
        std::optional<Vec2> v = Watch(o, corner);
        if (!v) return;
        Vec2 aim = clickAdvert ? banner.mySize * -0.6f : Vec2{-kBoxAim, -kBoxAim};
        auto where = [&](double t) {
            float bt = float(t);
            return Vec2{Bounce(corner.x, v->x, bt, banner.minPos.x, banner.maxPos.x),
                        Bounce(corner.y, v->y, bt, banner.minPos.y, banner.maxPos.y)} + aim;
        };
        // A box at the right end of the monitor reaches past the pointer's: ClickAt keeps to the part within.
        double notBefore = std::max(0.0, kArmed - Age(o));
        if (notBefore > kQuickest + kTapLag + 0.1) {
            // It cannot take a click yet: the pointer goes where its box will be by then.
            Vec2 then = where(notBefore + kReaction);
            ClickAt([then](double) { return then; }, 0.12f, m, 0, 0, false);
            return;
        }
        ClickAt(where, 0.12f, m, 0.15, notBefore);
    }

    // Moves the pointer to where(t) (t: seconds from now) and clicks there, or, when the pointer
    // cannot get there in one stroke, makes the stroke that brings it nearer and looks again. The
    // click comes no sooner than notBefore seconds from now, however quick his reaction.
    void ClickAt(const std::function<Vec2(double)>& where, float tolerance, AutoplayMoves& m, double after,
                 double notBefore = 0, bool click = true) {
        Vec2 p = PointerAt();
        Vec2 lo = pointer->AreaMin, hi = pointer->AreaMax;
        auto waitFor = [&](double before) { return std::max(0.0, notBefore - (kQuickest + before + kTapLag)); };
        // Already on it: just the tap.
        double wait = waitFor(0);
        Vec2 there = where(kReaction + wait + kTapLag);
        Vec2 still = Clamp(there, lo, hi, kEdge);
        if (Vec2::Distance(still, p) < tolerance && Vec2::Distance(still, there) < 0.05f) {
            if (!click) return;
            if (wait > 0) m.Wait(wait);
            Click(m, after);
            return;
        }
        double stroke = kShortestStroke;
        Vec2 target = p;
        for (int i = 0; i < 3; ++i) {
            wait = waitFor(stroke);
            target = Clamp(where(kReaction + stroke + wait + kTapLag), lo, hi, kEdge);
            stroke = std::max(kShortestStroke, double((target - p).Length() / kGain / kDragSpeed));
        }
        wait = waitFor(stroke);
        Vec2 need = (target - p) / kGain;
        Vec2 mo = MouseAt();
        Vec2 room = Clamp(mo + need, mouse->AreaMin, mouse->AreaMax, kEdge);
        if (!(room == mo + need)) {
            // Out of pad: all the way the other way first, the pointer pressed to the monitor's edge.
            Vec2 back{room.x != mo.x + need.x ? (need.x > 0 ? mouse->AreaMin.x : mouse->AreaMax.x) : mo.x,
                      room.y != mo.y + need.y ? (need.y > 0 ? mouse->AreaMin.y : mouse->AreaMax.y) : mo.y};
            Stroke(Clamp(back, mouse->AreaMin, mouse->AreaMax, kEdge) - mo, m);
            return;
        }
        if (need.Length() < kShortestDrag) {
            // Too small a stroke to make: away towards the pad's middle, and back next look.
            Vec2 away = ((mouse->AreaMin + mouse->AreaMax) * 0.5f - mo).Normalized();
            if (away.Length() == 0) away = {1, 0};
            Stroke(away * 0.4f, m);
            return;
        }
        Stroke(need, m);
        if (!click) return;
        if (wait > 0) m.Wait(wait);
        Click(m, after);
    }

    // One stroke of the mouse by delta, held where the hand holds it (a little off its middle).
    void Stroke(Vec2 delta, AutoplayMoves& m) {
        Vec2 grip = MouseAt() + Vec2{float(m.Random(-0.2, 0.2)), float(m.Random(-0.3, 0.3))};
        double seconds = std::max(kShortestStroke, double(delta.Length() / kDragSpeed));
        m.Down(grip);
        m.MoveTo(grip + delta, seconds);
        m.Up();
        gripAfter = grip + delta;
    }
    // A tap on the mouse where the hand is (where the stroke left it): the click.
    void Click(AutoplayMoves& m, double after) {
        Vec2 at = gripAfter ? *gripAfter : MouseAt() + Vec2{float(m.Random(-0.2, 0.2)), float(m.Random(-0.3, 0.3))};
        m.Tap(at, after);
        gripAfter.reset();
    }

    // A dialog button, where it is now and where it is going.
    void Press(PrintGame_window* window, const char* name, AutoplayMoves& m, double after) {
        eng::Object* b = window->object()->Find(name);
        if (!b) return;
        Vec2 at = b->Position().xy();
        std::optional<Vec2> v = Watch(b, at);
        if (!v) return;
        Vec2 half{0.3f, 0.3f};
        if (auto* c = b->GetComponent<eng::BoxCollider2D>()) half = c->Size * 0.5f;
        auto [it, fresh] = scatter.try_emplace(b->Id());
        if (fresh) it->second = {float(m.Random(-0.3, 0.3)) * half.x, float(m.Random(-0.3, 0.3)) * half.y};
        Vec2 aim = it->second;
        Vec2 vel = *v;
        ClickAt([=](double t) { return at + vel * float(t) + aim; }, std::min(half.x, half.y) * 0.5f, m, after);
    }

    static int Copies(PrintGame_window* window) {
        eng::Object* counter = window->object()->Find("Counter");
        auto* text = counter ? counter->GetComponent<eng::TextMesh>() : nullptr;
        if (!text) return 0;
        std::string digits;
        for (char c : text->text)
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? 0 : std::stoi(digits);
    }

    // "The report wants twelve copies."
    void Counter(PrintGame& game, AutoplayMoves& m) {
        int copies = Copies(game.Window);
        int wanted = m.Losing() ? loseAfter : game.Window->RequiredDigit;
        Press(game.Window, copies >= wanted ? "Print" : "Increase", m, 0.1);
    }

    // The pair in the shop's window: the picture nearest the middle of its viewport.
    static std::shared_ptr<eng::Sprite> Shown(PrintGame_window* window) {
        eng::Object* row = window->GlassesHolder->object();
        eng::Object* view = window->object()->Find("Viewport");
        float middle = view ? view->Position().x : window->object()->Position().x;
        std::shared_ptr<eng::Sprite> best;
        float bestD = 1e9f;
        for (auto& child : row->Children()) {
            auto* r = child->GetComponent<eng::SpriteRenderer>();
            float d = std::fabs(child->Position().x - middle);
            if (r && d < bestD) {
                bestD = d;
                best = r->sprite;
            }
        }
        return best;
    }

    // "Round. Black. Tape in the middle."
    void Glasses(PrintGame& game, AutoplayMoves& m) {
        PrintGame_glassesHolder* row = game.Window->GlassesHolder;
        if (!row) return;
        float x = row->object()->Position().x;
        if (!rowStart) rowStart = x;
        int stepped = int(std::lround((*rowStart - x) / PrintGame_glassesHolder::kSlotWidth));
        bool his = Shown(game.Window) == row->CorrectGlasses;
        // Losing, he orders the pair in the window after a few steps, whatever it is.
        bool order = m.Losing() ? stepped >= loseAfter : his;
        Press(game.Window, order ? "Order" : "Increase", m, order ? 0.1 : kSlide);
    }

    // "Press the heart. Keep pressing."
    void Love(PrintGame& game, AutoplayMoves& m) {
        if (m.Losing()) {
            m.Wait(0.3);  // he waits for the pop-ups, and clicks them when they come
            return;
        }
        Press(game.Window, "Increase", m, 0.1);
    }

    MouseScript* mouse = nullptr;
    PointerScript* pointer = nullptr;
    double now = 0;  // when the picture he looks at was drawn: speeds hold over uneven frames
    std::map<uint64_t, Seen> seen;
    std::map<uint64_t, Vec2> scatter;
    std::optional<Vec2> gripAfter;
    float rowX = 1e9f;
    std::optional<float> rowStart;
    bool seenPlay = false;
    int loseAfter = 2;
};

const autoplay_hooks::BotRegistrar<PrintGame, PrintGameBot> kBot;

}  // namespace
