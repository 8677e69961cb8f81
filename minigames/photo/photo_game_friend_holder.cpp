/*
 * Rebuilds the friend rows on each Reset and sets how far the list may scroll from how many were
 * made. Scrolling stays off until ActivateScroll, which the viewport calls once the panel is up,
 * and PhotoGame halts it when play ends.
 */
#include "minigames/photo/photo_game_friend_holder.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "minigames/photo/photo_game.h"
#include "services/scroll_y_script.h"

namespace {
constexpr float kVisibleRows = 5;  // the scroll's reach: the list less what one screen shows
constexpr float kShowTime = 0.25f;
}  // namespace

void PhotoGame_friendHolder::Reset() {
    // Fetched before the rows are spawned, because SpawnFriends sets the scroll's limit on it.
    scrollScript = GetComponent<ScrollYScript>();
    if (scrollScript) scrollScript->SetEnabled(false);
    for (auto& f : SpawnedFriends)
        if (f) f->Destroy();
    SpawnedFriends.clear();
    SpawnFriends();
}

eng::Vec2 PhotoGame_friendHolder::PlaceFriend() const {
    // The number of rows so far is the next row's index: the first sits at the holder's height,
    // the third 2.75 below it. Each row must be in the list before the next is placed.
    return {0, object()->Position().y - float(SpawnedFriends.size()) * kRowStep};
}

void PhotoGame_friendHolder::SpawnFriends() {
    PhotoGame* game = PhotoGame::Instance;
    if (!Friend || !game) return;
    for (int i = 0; i < game->FriendAmount; ++i) {
        eng::Vec2 at = PlaceFriend();
        eng::Object* row = Friend->Instantiate(eng::Vec3(at, object()->Position().z), object());
        if (!row) continue;
        if (auto* label = row->GetComponentInChildren<eng::TextMesh>())
            if (size_t(i) < Names.size()) label->text = Names[size_t(i)];
        SpawnedFriends.push_back(row);
    }
    // The 5 is taken off as a length in world units, not as rows: ten rows give 13.75 - 5 = 8.75.
    if (scrollScript) scrollScript->ClampedPos = float(SpawnedFriends.size()) * kRowStep - kVisibleRows;
}

void PhotoGame_friendHolder::Show() {
    std::vector<eng::SpriteRenderer*> parts;
    object()->GetComponentsInChildren(parts);
    for (eng::SpriteRenderer* r : parts) eng::tw::Alpha(r, 1, kShowTime);
    Invoke([this] { ActivateScroll(); }, kShowTime);
}

void PhotoGame_friendHolder::ActivateScroll() {
    if (scrollScript) scrollScript->SetEnabled(true);
}

void PhotoGame_friendHolder::DeActivateScroll() {
    if (scrollScript) scrollScript->Halt();
}

ENG_REGISTER_COMPONENT(PhotoGame_friendHolder)
