// SignGame_paper: one sheet of the form. It slides in to be signed and out when done; the strokes
// drawn on it and the guide copied onto it are its children, so they move with it.
#pragma once
#include <functional>
#include <memory>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/component.h"

namespace eng {
class SpriteRenderer;
}
class SignGame_line;

class SignGame_paper : public eng::Component {
public:
    std::shared_ptr<eng::Template> LinePrefab;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Ref<eng::Object> MyLineGO;
    eng::Ref<eng::Object> MyGuideGO;
    eng::Ref<SignGame_line> myLineScript;
    eng::Object* pen = nullptr;
    eng::Vec2 startPos{6, 0};
    eng::Vec2 signPos{0, 0};
    eng::Vec2 endPos{-6, 0};

    static constexpr float kSlide = 1;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("LinePrefab", &T::LinePrefab);
    }
    void Awake() override;
    void MoveIn(std::function<void()> _arrived = {});
    void MoveOut(std::function<void()> _gone);
    // A new line for a new stroke.
    void AddLine();
    // A faint copy of the signature on this sheet.
    void AddGuide(eng::Object* _guide);
    void Draw(eng::Vec2 _point);
    // The stroke ends; false when it has no point (a press without a move).
    bool EndDraw();
};
