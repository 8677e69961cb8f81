// FocusGame_wordholder: one row of words, built just off the screen on the side it comes from; it
// drifts across in the game's time and tells the game when it has arrived.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/content/template.h"

class FocusGame_wordholder : public eng::Component {
public:
    static constexpr float kScreenEdge = 2.8125f;
    static constexpr float kFirstWordX = 0.375f;

    std::shared_ptr<eng::Template> Word;
    bool GoLeft = false;
    eng::Vec2 wordStartPos;
    float myWidth = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Word", &T::Word)("GoLeft", &T::GoLeft);
    }
    // Builds the row's words and parks it off-screen.
    void Reset();
    // Drifts across over _time seconds, then asks the game about the win.
    void Go(float _time);

private:
    void SpawnWords();
};
