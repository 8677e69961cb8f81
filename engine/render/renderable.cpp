/*
 * Sets a renderable's layer through the shared name lookup of render_types.
 */
#include "engine/render/renderable.h"

namespace eng {

bool Renderable::SetSortingLayerName(std::string_view name) { return SortingLayerFromName(name, sortingLayer); }

}  // namespace eng
