// The compiled form of one object of a template: plain values and ready setters, so that
// instantiation only creates objects and copies values. Internal to the content module.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"

namespace eng {

// A component of a template object: its registered type and the setters of its fields.
struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Applier<Component>> fields;
};

// What an object of the template is, before any copy exists.
struct TemplateNode {
    int parent = -1;  // in the template's own node list; -1 for the root
    int index = 0;    // in the copy's InstCtx.nodes, which also holds the objects of placed templates
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    std::vector<TemplateComponent> components;
    // Set when this object is a copy of another template; the values above then override its root.
    std::shared_ptr<Template> placed;
};

// One object of a copy as references see it: the whole tree of a copy, placed templates included,
// depth-first. Used to resolve reference paths at load time.
struct TemplateView {
    int parent = -1;
    std::string name;
    std::vector<const ComponentType*> types;
};

}  // namespace eng
