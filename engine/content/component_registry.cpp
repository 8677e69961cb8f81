// The registry of component types that content may name, filled at static-init time by
// ENG_REGISTER_COMPONENT in each component's own file.
#include <algorithm>

#include "engine/content/fields.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Get() {
    // Function-local so that registrars in any translation unit find it constructed.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType t) {
    // A second registration of a name replaces the first, so one name always means one type.
    for (auto& existing : types_)
        if (existing.name == t.name) {
            existing = std::move(t);
            return;
        }
    types_.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t.name == name) return &t;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t.name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
