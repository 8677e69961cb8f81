// Scene templates: JSON object trees compiled once at load, instantiated many times.
//
// File form (paths of assets and templates are relative to the content folder):
//   { "name": "Door", "tag": "", "layer": 0..31, "active": true,
//     "position": [x, y] | [x, y, z], "rotation": degrees, "scale": s | [sx, sy],
//     "components": [ { "type": "SpriteRenderer", "Sprite": "art/door.svg", "SortingOrder": 2 } ],
//     "children": [ ...objects... ] }
// Every member may be left out (name "Object", no tag, layer 0, active, identity transform). A
// component takes its declared fields and "enabled": false. A child may instead be
// { "template": "templates/roach.json", ...overrides of name, tag, layer, active and transform... }
// to place a copy of another template. References to objects inside a template are paths of child
// names from the template's root ("" or "." is the root itself, "Panel/Text" a grandchild, and a
// placed copy's objects can be reached through it: "Roach/Leg"). Unknown members, a template that
// places itself, and references to missing objects are content errors.
//
// Component hooks see a new component before its fields are set; Awake sees them set, with the
// whole copy in place.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;
class Engine;
class OnDemand;
struct InstCtx;
struct TemplateNode;
struct TemplateView;

class Template {
public:
    // Loads (once) the template at this full path through the engine's Content module.
    static std::shared_ptr<Template> LoadAsset(const std::string& fullPath);

    ~Template();
    const std::string& Path() const { return path_; }
    const std::string& RootName() const;
    Vec3 RootPosition() const;

    // A copy under parent, keeping the template root's own local transform. Every creation step of
    // the copy has run when this returns.
    Object* Instantiate(Object* parent = nullptr) const;
    // A copy under parent whose root is placed at this world position, unrotated.
    Object* Instantiate(Vec3 worldPosition, Object* parent) const;
    // How many objects one copy has, those of placed templates included.
    size_t ObjectCount() const;
    // Every on-demand asset a copy uses: its own, its placed templates' and those of the templates
    // its fields name (spawned copies), except fields marked kCreatedSeparately.
    const std::vector<std::shared_ptr<OnDemand>>& OnDemandAssets() const;
    // The template that a field marked kCreatedSeparately names, by the field's path as content
    // errors show it ("Games[0]"), before any copy exists; null when no field there names one.
    const Template* NamedSeparately(const std::string& fieldPath) const;

private:
    friend class ContentLoader;
    friend class Content;
    // Creates the objects of a copy under parent into ic (by view index), then sets their fields.
    // rootProps, when given, overrides the root's name, tag, layer, activity and transform.
    Object* Build(Object* parent, InstCtx& ic, const TemplateNode* rootProps) const;

    std::string path_;
    std::vector<std::unique_ptr<TemplateNode>> nodes_;  // depth-first; nodes_[0] is the root
    std::vector<TemplateView> view_;                    // every object of a copy, depth-first
    size_t componentCount_ = 0;                         // components of nodes_ (placed ones excluded)
    std::vector<std::shared_ptr<OnDemand>> ownOnDemand_;  // named by this file's own fields
    std::vector<const Template*> linked_;                 // placed, or named by fields; held by Content
    std::map<std::string, const Template*> separate_;     // named by fields created separately; held by Content
    mutable std::vector<std::shared_ptr<OnDemand>> onDemand_;  // the closure, made at the first copy
    mutable bool onDemandKnown_ = false;
};

}  // namespace eng
