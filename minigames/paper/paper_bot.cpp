// The paper pile's player: he presses the top of the tray's pile and drags the sheet down into the
// archive box, letting go inside it, one sheet after another. To lose he moves a couple, then lets
// the rest go over the desk, where they fly back, until the clock runs out.
#include <algorithm>

#include "engine/physics/collider2d.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/paper/paper_game.h"
#include "minigames/paper/paper_game_paper.h"
#include "minigames/paper/paper_game_pile.h"

namespace {

using eng::Vec2;

constexpr float kDragSpeed = 12;      // units per second, a brisk hand
constexpr double kFlight = 0.25;      // a sheet let go short flies back for 0.2 s

class PaperBot : public AutoplayBotOf<PaperGame> {
protected:
    void Play(PaperGame& game, AutoplayMoves& m) override {
        if (!game.PileA || !game.PileB) return;
        if (keep < 0) keep = int(m.Random(1, 3));
        eng::Object* pile = game.PileA->object();
        Vec2 half{0.6f, 0.3f};
        if (auto* box = pile->GetComponent<eng::BoxCollider2D>()) half = box->Size * 0.3f;
        Vec2 grab = pile->Position().xy() + Vec2{float(m.Random(-half.x, half.x)), float(m.Random(-half.y, half.y))};
        bool fumble = m.Losing() && carried >= keep;
        // Into the box, well under its rim; or, fumbling, onto the desk above the drop line.
        Vec2 box = game.PileB->object()->Position().xy() + Vec2{float(m.Random(-0.4, 0.4)), float(m.Random(0.1, 0.4))};
        Vec2 desk{grab.x + float(m.Random(0.2, 0.8)), PaperGame_Paper::kDropLine + float(m.Random(0.6, 1.2))};
        Vec2 to = fumble ? desk : box;
        double seconds = std::max(0.2, double(Vec2::Distance(grab, to) / kDragSpeed));
        m.Drag({grab, to}, seconds);
        if (fumble) m.Wait(kFlight);
        ++carried;
    }

private:
    int keep = -1;
    int carried = 0;
};

const autoplay_hooks::BotRegistrar<PaperGame, PaperBot> kBot;

}  // namespace
