// Renderable: the base of everything drawn in the world by cameras (sprites, world text,
// particles, lines). Holds the sorting keys; the renderer keeps the live ones and draws them in
// order: sorting layer, then sorting order, then world z descending (nearer last), then creation.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace eng {

class DrawList;

class Renderable : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("SortingLayer", &T::sortingLayer)("SortingOrder", &T::sortingOrder);
    }

    // Sets the layer by name; false (and the layer unchanged) for an unknown name.
    bool SetSortingLayerName(std::string_view name);
    std::string SortingLayerName() const { return eng::SortingLayerName(sortingLayer); }

    // Draws this renderable for one camera. Called only while ActiveAndEnabled and in the
    // camera's culling mask.
    virtual void Draw(DrawList& list) = 0;
    // Creation order, the last tie-breaker of the draw order.
    uint64_t DrawSequence() const { return sequence_; }

private:
    friend class Renderer;
    uint64_t sequence_ = 0;
};

}  // namespace eng
