/*
 * Turns sorting layer names into enum values and back through one name table in enum order, so a
 * name's index is the layer's value.
 */
#include "engine/render/render_types.h"

namespace eng {

bool SortingLayerFromName(std::string_view name, SortingLayer& out) {
    const auto& names = EnumNames<SortingLayer>::Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = SortingLayer(i);
            return true;
        }
    return false;
}

const char* SortingLayerName(SortingLayer layer) {
    const auto& names = EnumNames<SortingLayer>::Names();
    size_t i = size_t(layer);
    return i < names.size() ? names[i].data() : "Default";
}

}  // namespace eng
