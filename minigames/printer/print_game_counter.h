// PrintGame_counter: the number of copies on the dialog, as "x12".
#pragma once
#include "engine/content/fields.h"

namespace eng {
class TextMesh;
}

class PrintGame_counter : public eng::Component {
public:
    eng::TextMesh* myTextMesh = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void Update() override;

private:
    static int Digit();
};
