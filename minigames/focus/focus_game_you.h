// FocusGame_you: the man, seen from the chest up. Child 0 draws his eyes, child 1 is the top of his
// head, which lifts off and fades when play begins so the thoughts can get in.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class FocusGame_you : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> Eyes;  // 0 wide open ... last shut
    eng::SpriteRenderer* eyeRenderer = nullptr;
    eng::Object* head = nullptr;
    int eyeNumber = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Eyes", &T::Eyes);
    }
    void Awake() override;
    // Eyes shut (waking up) or open (falling asleep); the head closed.
    void Reset();
    // The top of the head lifts off; then the words set off.
    void OpenHead();
    // One picture further open (towards 0) or shut (towards the last), per right word; they stay
    // put at either end.
    void OpenEyes();
    void CloseEyes();

private:
    void Show(int number);
};
