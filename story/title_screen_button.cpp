/*
 * Passes a press on to the TitleScreen, choosing the routine by the name of the object it sits on.
 * Renaming a button in the content therefore changes or disables it, and an unknown name does
 * nothing.
 */
#include "story/title_screen_button.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game_flow/game_manager.h"
#include "story/title_screen.h"

void TitleScreen_button::Awake() { myCollider = GetComponent<eng::Collider2D>(); }

void TitleScreen_button::OnPointerDown() {
    TitleScreen* title = TitleScreen::Instance;
    if (!title) return;
    const std::string& role = object()->name;
    if (role == "Newgame") {
        // Over a save it asks first; "Yes" then starts the game without asking.
        if (GameManager::CheckSave()) StartRoutine(title->ShowConfirmScreen());
        else StartRoutine(title->StartGame(false));
    } else if (role == "Continue") {
        if (myCollider) myCollider->SetEnabled(false);
        StartRoutine(title->StartGame(true));
    } else if (role == "Yes") {
        StartRoutine(title->StartGame(false));
    } else if (role == "No") {
        StartRoutine(title->HideConfirmScreen());
    } else if (role == "Days") {
        StartRoutine(title->ShowDaysPage());
    } else if (role == "Back") {
        // "Day3" gives 3. "Day9" passes here too, but StartDay ignores days beyond DayCount.
        StartRoutine(title->HideDaysPage());
    } else if (role.size() == 4 && role.compare(0, 3, "Day") == 0 && role[3] >= '1' && role[3] <= '9') {
        StartRoutine(title->StartDay(role[3] - '0'));
    }
}

ENG_REGISTER_COMPONENT(TitleScreen_button)
