// Cashmachine_screen: the display. CodeHolder's children are the PIN markers, child i for sequence
// position i; its last child (the field the markers sit in) is never hidden.
#pragma once
#include "engine/content/fields.h"

class Cashmachine_screen : public eng::Component {
public:
    eng::Ref<eng::Object> CodeHolder;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("CodeHolder", &T::CodeHolder);
    }

    // Fades marker _pinNumber in.
    void ShowPin(int _pinNumber);
    // Every marker off at once.
    void HidePin();
    // Every marker fades off; ends when they are gone.
    eng::Routine HideAllPins();
    // The street goes red.
    void Blink();
    // Stops a repeating blink and clears the markers.
    void Reset();
    // Blinks red now and every 0.4 s until reset.
    eng::Routine FirstFail();
    // Clears the blink and the markers, turns the street green and starts the game's retry.
    eng::Routine Retry();

private:
    void FadeMarker(eng::Object* marker, float alpha, float duration);
    int HideableCount() const;
};
