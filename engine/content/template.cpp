/*
 * Turns a compiled template into live objects and gathers the on-demand assets its copies use.
 * Instantiate opens a creation batch, Build makes the object tree and then runs the field setters,
 * and the closing batch runs the waiting Awakes, which therefore see a finished copy. Build calls
 * itself for placed templates; the InstCtx collects the objects made so far, by view index, for
 * the setters to resolve references.
 */
#include "engine/content/template.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/content/template_node.h"
#include "engine/core/engine.h"

namespace eng {

namespace {
// Holds the engine's creation batch open while a copy is built, exceptions included.
struct BatchScope {
    explicit BatchScope(Engine& e) : engine(e) { engine.BeginBatch(); }
    ~BatchScope() { engine.EndBatch(); }
    Engine& engine;
};
}  // namespace

// Defined here because destroying nodes_ and view_ needs the complete TemplateNode and
// TemplateView, which template.h only declares.
Template::~Template() = default;

std::shared_ptr<Template> Template::LoadAsset(const std::string& fullPath) {
    Content* content = HasEngine() ? engine().Module<Content>() : nullptr;
    if (!content) throw AssetError("templates need the Content module (engine.AddModule<Content>(dir))");
    std::string rel = fullPath;
    const std::string& dir = content->Dir();
    // The slash test keeps a sibling folder from matching: with Dir() "data", "data/a.json"
    // becomes "a.json", but "database/a.json" stays whole.
    if (!dir.empty() && rel.size() > dir.size() && rel.compare(0, dir.size(), dir) == 0 && rel[dir.size()] == '/')
        rel = rel.substr(dir.size() + 1);
    return content->Load(rel);
}

const std::string& Template::RootName() const { return nodes_.at(0)->name; }

Vec3 Template::RootPosition() const { return nodes_.at(0)->position; }

size_t Template::ObjectCount() const { return view_.size(); }

const std::vector<std::shared_ptr<OnDemand>>& Template::OnDemandAssets() const {
    if (onDemandKnown_) return onDemand_;
    // Templates may name each other in fields (cycles): the closure is walked once it is all loaded.
    std::vector<const Template*> seen{this}, todo{this};
    while (!todo.empty()) {
        const Template* t = todo.back();
        todo.pop_back();
        for (auto& a : t->ownOnDemand_)
            if (std::find(onDemand_.begin(), onDemand_.end(), a) == onDemand_.end()) onDemand_.push_back(a);
        for (const Template* l : t->linked_)
            if (std::find(seen.begin(), seen.end(), l) == seen.end()) {
                // Marked when queued, not when walked, so a template linked twice is queued once,
                // and A naming B naming A ends.
                seen.push_back(l);
                todo.push_back(l);
            }
    }
    onDemandKnown_ = true;
    return onDemand_;
}

const Template* Template::NamedSeparately(const std::string& fieldPath) const {
    auto it = separate_.find(fieldPath);
    return it == separate_.end() ? nullptr : it->second;
}

Object* Template::Build(Object* parent, InstCtx& ic, const TemplateNode* rootProps) const {
    if (nodes_.empty()) throw ContentError("content error: " + path_ + ": instantiated after its Content module was gone");
    Engine& eng = engine();
    ic.nodes.assign(view_.size(), nullptr);
    std::vector<Component*> made;
    made.reserve(componentCount_);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const TemplateNode& n = *nodes_[i];
        const TemplateNode& props = i == 0 && rootProps ? *rootProps : n;
        // A parent is a position in nodes_, but ic.nodes goes by view index. They part after a
        // placed copy: if node 1 places 3 objects at indices 1 to 3, node 2 has index 4.
        Object* under = n.parent < 0 ? parent : ic.nodes[size_t(nodes_[size_t(n.parent)]->index)];
        if (n.placed) {
            InstCtx sub;
            // The placed copy gets its own context, so its setters see its own indices; its fields
            // are set before those of this template.
            n.placed->Build(under, sub, &props);
            // A placed node adds nothing to made, so its components must stay empty, or k below
            // would pair setters with the wrong component.
            std::copy(sub.nodes.begin(), sub.nodes.end(), ic.nodes.begin() + n.index);
            continue;
        }
        Object* o = eng.CreateObject(props.name, under);
        o->tag = props.tag;
        o->layer = props.layer;
        o->localPosition = props.position;
        o->localRotation = props.rotation;
        o->localScale = props.scale;
        if (!props.active) o->SetActive(false);
        for (const TemplateComponent& tc : n.components) {
            std::unique_ptr<Component> c = tc.type->create();
            ComponentAccess::SetTypeName(*c, tc.type->name);
            // Not attached yet, so this only stores the flag and no OnDisable runs.
            if (!tc.enabled) c->SetEnabled(false);
            made.push_back(c.get());
            o->Attach(std::move(c));
        }
        ic.nodes[size_t(n.index)] = o;
    }
    // Fields last: references may point at any object of the copy.
    size_t k = 0;
    for (auto& n : nodes_)
        for (const TemplateComponent& tc : n->components) {
            // Relies on both loops visiting nodes and components in the same order.
            Component& c = *made[k++];
            for (auto& set : tc.fields) set(c, ic);
        }
    return ic.nodes[0];
}

Object* Template::Instantiate(Object* parent) const {
    BatchScope batch(engine());
    InstCtx ic;
    Object* root = Build(parent, ic, nullptr);
    if (Content* content = engine().Module<Content>()) content->UseWhileAlive(*this, root);
    return root;
}

Object* Template::Instantiate(Vec3 worldPosition, Object* parent) const {
    BatchScope batch(engine());
    InstCtx ic;
    Object* root = Build(parent, ic, nullptr);
    if (Content* content = engine().Module<Content>()) content->UseWhileAlive(*this, root);
    // The batch is still open, so Awake already finds the root at this place.
    root->SetPosition(worldPosition);
    root->SetRotation(0);
    return root;
}

}  // namespace eng
