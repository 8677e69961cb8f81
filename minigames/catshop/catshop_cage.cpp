/*
 * Sets up one cage of the row, gives its cat a voice that fades with distance from the middle, and
 * opens it on a tap. SetNumber decides whether this is the correct cage and then dresses it, so
 * CatshopGame's CorrectCage must be settled before. The pointer methods tell a tap from a drag of
 * the row, and OpenCage reports the result to the game.
 */
#include "minigames/catshop/catshop_cage.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"
#include "minigames/catshop/catshop_container.h"
#include "minigames/catshop/catshop_game.h"

namespace {
constexpr int kCatChancePercent = 25;
constexpr float kSilentPerUnit = 0.06f;  // a cat ~16.7 units off the middle is not heard
constexpr float kSlide = 0.5f;
constexpr float kDoorOpenX = -0.75f;

bool Playing() { return CatshopGame::Instance && CatshopGame::Instance->GameRunning; }
}  // namespace

void Catshop_Cage::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAudio = GetComponent<eng::AudioSource>();
    // Found by place in the tree: the container must be the direct parent, and the number plate
    // child 0.
    if (object()->Parent()) Container = object()->Parent()->GetComponent<Catshop_Container>();
    if (object()->ChildCount() > 0) numberMesh = object()->Child(0)->GetComponent<eng::TextMesh>();
}

void Catshop_Cage::SetNumber(int _number) {
    Number = _number;
    if (numberMesh) {
        numberMesh->text = std::to_string(_number);
        eng::Object* label = numberMesh->object();
        // Half the width of the text just set. The shift adds up, so a second SetNumber would move
        // the label again.
        label->localPosition.x -= 0.5f * numberMesh->Size().x;
    }
    CorrectCage = CatshopGame::Instance && _number == CatshopGame::Instance->CorrectCage;
    SetBackground();
    SetCatStatus();
}

void Catshop_Cage::SetBackground() {
    if (!myRenderer || Wall.empty()) return;
    // Rounding gives the first and last picture half the chance of the others: with three walls,
    // 25%, 50% and 25%.
    auto i = size_t(std::lround(engine().random.Range(0.0f, float(Wall.size() - 1))));
    myRenderer->sprite = Wall[i];
}

void Catshop_Cage::SetCatStatus() {
    int r = int(std::lround(engine().random.Range(0.0f, 100.0f)));
    // The correct cage has a cat whatever the draw. For the others r must round to 24 or less, a
    // chance of about 24.5%.
    ContainsCat = CorrectCage || r < kCatChancePercent;
    Empty = !ContainsCat;
    if (Cat)
        if (auto* cat = Cat->GetComponent<eng::SpriteRenderer>()) {
            // The correct cage keeps the picture it came with; with five OtherCats, cage 12 shows
            // picture 2.
            cat->SetAlpha(ContainsCat ? 1.0f : 0.0f);
            // By the number, not by a draw: the row's random numbers stay as they were.
            if (!CorrectCage && !OtherCats.empty()) eng::ShowSprite(cat, OtherCats, size_t(Number) % OtherCats.size());
        }
    if (ContainsCat) StartRoutine(PlaySound());
}

eng::Routine Catshop_Cage::PlaySound() {
    if (!myAudio || !myAudio->Clip) co_return;
    auto& rnd = engine().random;
    for (;;) {
        myAudio->Pitch = rnd.Range(0.8f, 1.0f);
        // A new pause before each cry keeps the cats from calling in step.
        co_await eng::WaitSeconds(rnd.Range(0.0f, 0.75f));
        myAudio->Play();
        while (myAudio->isPlaying()) co_await eng::NextFrame();
    }
}

void Catshop_Cage::Update() {
    // World x, so the volume changes as the row scrolls: 0.7 at 5 units off the middle, 0.4 at 10.
    if (ContainsCat && myAudio) myAudio->Volume = eng::Clamp01(1 - kSilentPerUnit * std::fabs(object()->Position().x));
}

void Catshop_Cage::OnPointerDown() {
    touchPos = PointerWorld();
    dragged = false;
}

void Catshop_Cage::OnPointerDrag() {
    // A finger that went off and came back has dragged the row: its release opens nothing.
    if ((PointerWorld() - touchPos).Length() > kTapSlop) dragged = true;
}

void Catshop_Cage::OnPointerUp() {
    // Both tests are needed: dragged remembers a finger that strayed and came back, the distance
    // catches one that ends too far off.
    bool tap = !dragged && (PointerWorld() - touchPos).Length() <= kTapSlop;
    dragged = false;
    if (!tap || Empty || !Playing()) return;
    if (Container) {
        Container->DeActivateScroll();
        eng::Vec3 p = object()->localPosition;
        // Brings the cage to the middle: one at local x 12 sends the container to -12, and the two
        // add up to 0.
        eng::tw::Move(Container->object(), eng::Vec3(-p.x, -p.y, Container->object()->Position().z), kSlide)
            .SetEase(eng::tw::Ease::OutBack);
    }
    OpenCage();
}

void Catshop_Cage::OpenCage() {
    if (Bars) eng::tw::ScaleX(Bars, kDoorOpenX, kSlide).SetEase(eng::tw::Ease::OutBack);
    // Opening the correct cage wins and another one loses; OnPointerUp has already turned away
    // empty cages and taps outside play.
    if (CatshopGame::Instance) CatshopGame::Instance->EndGame(CorrectCage);
}

ENG_REGISTER_COMPONENT(Catshop_Cage)
