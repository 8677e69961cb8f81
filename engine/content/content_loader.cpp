/*
 * Compiles one JSON template file into a Template: Compile reads and parses the text, ReadObject
 * walks the object tree depth first, and ResolveRefs then turns the reference paths noted on the
 * way into object indices. Throughout, object_, component_ and field_ hold the place being read,
 * and FailLine builds its one-line error from them, so each step has to set them before it can
 * fail and clear them when it is done. A template named inside another goes through LoadAsset to
 * Content::Load, which compiles it with a loader of its own; the loaders share the module's asset
 * cache and its loading_ stack, which reveals cycles.
 */
#include "engine/content/content_loader.h"

#include "engine/content/asset_reader.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/content/json_limits.h"
#include "engine/core/utf8.h"

namespace eng {

namespace {
constexpr int kMaxLayer = 31;
// These lists decide which keys are accepted and are also printed in the error for an unknown key.
// A member that ReadProps learns to read is still refused until it is added here.
constexpr const char* kObjectMembers[] = {"name", "tag", "layer", "active", "position", "rotation",
                                          "scale", "components", "children"};
// No "components" or "children": a placement takes both from the template it places, and giving
// either beside "template" is an error.
constexpr const char* kPlacementMembers[] = {"template", "name", "tag", "layer", "active",
                                             "position", "rotation", "scale"};

template <size_t N>
bool OneOf(const std::string& key, const char* const (&list)[N]) {
    return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

template <size_t N>
std::string Listed(const char* const (&list)[N]) {
    std::string s;
    for (const char* k : list) s += (s.empty() ? "" : ", ") + std::string(k);
    return s;
}

// The demangler allocates its result with malloc, hence the free, which does nothing for the null
// left by a failure. A name that cannot be demangled is returned as it came.
std::string Demangled(const std::string& name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : name;
    std::free(out);
    return s;
}
}  // namespace

ContentLoader::ContentLoader(Content& content, std::string file) : content_(content), file_(std::move(file)) {}

// Always throws. Empty parts of the place are left out, so a full message reads "content error:
// a.json: object Root/Door: component Sprite: field size: expected ...", and one about the file
// itself has only the file and the tail.
void ContentLoader::FailLine(const std::string& tail) const {
    std::string msg = "content error: " + file_;
    if (!object_.empty()) msg += ": object " + object_;
    if (!component_.empty()) msg += ": component " + component_;
    if (!field_.empty()) msg += ": field " + FieldPath();
    // Names and keys come from the file: one printable line whatever they hold.
    throw ContentError(EscapedLine(msg + ": " + tail));
}

// Parts are joined with dots, except before an index: "frames", "[2]", "file" gives
// "frames[2].file".
std::string ContentLoader::FieldPath() const {
    std::string path;
    for (size_t i = 0; i < field_.size(); ++i) path += (i > 0 && field_[i][0] != '[' ? "." : "") + field_[i];
    return path;
}

// Does not return, since FailLine throws; callers go on as if the checked condition held.
void ContentLoader::Fail(const std::string& expected) { FailLine("expected " + expected); }

void ContentLoader::Compile(Template& t) {
    t_ = &t;
    t.path_ = file_;
    std::string full = content_.FullPath(file_);
    std::string text;
    try {
        text = AssetReader::Read(full);
    } catch (const AssetError& e) {
        // The reader's message names the path and why (a folder, a FIFO, a bad checksum, ...).
        std::string why = e.what();
        // The prefix is 12 characters long; it is cut so that the message does not say "cannot
        // read" twice.
        if (why.rfind("cannot read ", 0) == 0) why.erase(0, 12);
        FailLine("cannot read the file (" + why + ")");
    }
    Json doc;
    std::string error;
    if (!ParseJsonText(text, doc, error)) FailLine("invalid JSON: " + error);
    if (!doc.is_object()) FailLine("expected a JSON object describing the root object");
    // The parents of -1 mark the root. References wait until the whole tree is read, because a
    // path may name an object that comes later in the file.
    ReadObject(doc, -1, -1, "", 0);
    ResolveRefs();
    // A placement's node has no components of its own, so those inside placed templates are not in
    // this sum.
    for (auto& n : t.nodes_) t.componentCount_ += n->components.size();
}

// Objects are numbered twice. nodes_ has one entry per object written in this file; view_ also has
// those inside placed templates. For a root with a placed template of three objects and then a
// child B, nodes_ numbers them 0, 1, 2, while view_ has the root at 0, the placed objects at 1 to
// 3 and B at 4. parentNode counts in the first, viewParent in the second.
void ContentLoader::ReadObject(const Json& j, int parentNode, int viewParent, const std::string& parentPath,
                               size_t index) {
    const Json* name = json_read::Member(j, "name");
    // The place must be named before anything is checked: by its name if that is a string, else
    // "(root)", or "[2]" for a third child.
    std::string segment = name && name->is_string() ? name->get<std::string>()
                          : parentNode < 0           ? "(root)"
                                                     : "[" + std::to_string(index) + "]";
    object_ = parentPath.empty() ? segment : parentPath + "/" + segment;
    component_.clear();
    field_.clear();
    if (!j.is_object()) FailLine("expected an object: {\"name\": ..., \"components\": [...], \"children\": [...]}");

    auto node = std::make_unique<TemplateNode>();
    // Stays valid after the node moves into nodes_ and while that grows, since the node itself
    // lies on the heap. Entries of view_ are held by value and are reached by index instead.
    TemplateNode& n = *node;
    n.parent = parentNode;
    // The index this object's view_ entry is about to get; nothing may be added to view_ before
    // that entry.
    n.index = int(t_->view_.size());
    bool placement = j.contains("template");
    if (placement) {
        n.placed = PlacedTemplate(j.at("template"));
        // The placed root's values serve as defaults. ReadProps replaces those the placement
        // states: a scale of 2 on a root scaled by 3 gives 2, not 6.
        const TemplateNode& root = *n.placed->nodes_[0];
        if (!name) object_ = parentPath.empty() ? root.name : parentPath + "/" + root.name;
        n.name = root.name;
        n.tag = root.tag;
        n.layer = root.layer;
        n.active = root.active;
        n.position = root.position;
        n.rotation = root.rotation;
        n.scale = root.scale;
    } else {
        n.name = "Object";
    }
    // Unknown keys are errors, so a misspelt "postion" is reported instead of leaving the object
    // at its default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (placement ? OneOf(it.key(), kPlacementMembers) : OneOf(it.key(), kObjectMembers)) continue;
        SetField(it.key());
        Fail(placement ? "a member of a placed template (known: " + Listed(kPlacementMembers) + ")"
                       : "a member of an object (known: " + Listed(kObjectMembers) + ")");
    }
    ReadProps(j, n);

    int self = int(t_->nodes_.size());
    t_->nodes_.push_back(std::move(node));
    if (placement) {
        // The placed copy's objects join this copy's references, its root under the given name.
        int base = n.index;
        // Parents shift by base: with base 5, a parent of 0 becomes 5 and 2 becomes 7, while the
        // placed root hangs from viewParent. The placed view already includes templates nested in
        // it, so one pass is enough.
        for (auto& v : n.placed->view_) {
            TemplateView copy = v;
            copy.parent = v.parent < 0 ? viewParent : v.parent + base;
            t_->view_.push_back(std::move(copy));
        }
        t_->view_[base].name = n.name;
        return;
    }
    // Added before the children are read, so that a parent always precedes its children in view_;
    // FindPath relies on this.
    t_->view_.push_back({viewParent, n.name, {}});
    ReadComponents(j, n);
    for (auto& c : n.components) t_->view_[n.index].types.push_back(c.type);

    if (const Json* children = json_read::Member(j, "children")) {
        SetField("children");
        if (!children->is_array()) Fail("an array of objects");
        // A copy, because each child's ReadObject overwrites object_.
        std::string path = object_;
        int viewSelf = n.index;
        for (size_t i = 0; i < children->size(); ++i) ReadObject((*children)[i], self, viewSelf, path, i);
    }
}

// Sets the field as a side effect, so that a failure while reading the value names it. An absent
// member gives null and leaves the place alone.
const Json* ContentLoader::Prop(const Json& j, const char* key) {
    const Json* v = json_read::Member(j, key);
    if (v) SetField(key);
    return v;
}

// A member that is absent leaves what n already holds: the defaults, or the placed root's values.
void ContentLoader::ReadProps(const Json& j, TemplateNode& n) {
    if (const Json* v = Prop(j, "name")) n.name = json_read::String(*v, *this);
    if (const Json* v = Prop(j, "tag")) n.tag = json_read::String(*v, *this);
    if (const Json* v = Prop(j, "layer")) {
        if (!v->is_number()) Fail("an integer from 0 to 31");
        n.layer = json_read::Int(*v, *this);
        if (n.layer < 0 || n.layer > kMaxLayer) Fail("an integer from 0 to 31");
    }
    if (const Json* v = Prop(j, "active")) n.active = json_read::Bool(*v, *this);
    if (const Json* v = Prop(j, "position")) n.position = json_read::ReadVec3(*v, *this);
    if (const Json* v = Prop(j, "rotation")) {
        if (!v->is_number()) Fail("a number of degrees");
        n.rotation = json_read::Float(*v, *this);
    }
    if (const Json* v = Prop(j, "scale")) {
        // A single number scales both axes: 2 gives {2, 2}.
        if (v->is_number()) {
            float s = json_read::Float(*v, *this);
            n.scale = {s, s};
        } else {
            if (!v->is_array() || v->size() != 2) Fail("a number or an array of 2 numbers");
            n.scale = json_read::ReadVec2(*v, *this);
        }
    }
    field_.clear();
}

// The cycle check must come before LoadAsset: a template is cached before it is compiled, so the
// cache would hand back a half-built one. If a.json places b.json and that places a.json, the
// message shows "a.json -> b.json -> a.json".
std::shared_ptr<Template> ContentLoader::PlacedTemplate(const Json& j) {
    SetField("template");
    if (!j.is_string()) Fail("a path to a template file under the content folder");
    std::string rel = Content::Normalize(j.get<std::string>());
    if (rel.empty()) Fail("a path under the content folder (relative, without \"..\")");
    auto& loading = content_.loading_;
    if (std::find(loading.begin(), loading.end(), rel) != loading.end()) {
        std::string cycle;
        for (auto it = std::find(loading.begin(), loading.end(), rel); it != loading.end(); ++it) cycle += *it + " -> ";
        Fail("a template that does not contain itself (cycle: " + cycle + rel + ")");
    }
    auto placed = std::static_pointer_cast<Template>(LoadAsset(typeid(Template), rel, nullptr));
    field_.clear();
    return placed;
}

void ContentLoader::ReadComponents(const Json& j, TemplateNode& n) {
    const Json* list = json_read::Member(j, "components");
    if (!list) return;
    SetField("components");
    if (!list->is_array()) Fail("an array of components: [{\"type\": \"Name\", ...fields}]");
    field_.clear();
    for (size_t i = 0; i < list->size(); ++i) ReadComponent((*list)[i], n, i);
    component_.clear();
    field_.clear();
}

void ContentLoader::ReadComponent(const Json& j, TemplateNode& n, size_t index) {
    // Until its type is known, a component is named in errors by its place in the list.
    component_ = "[" + std::to_string(index) + "]";
    field_.clear();
    if (!j.is_object()) FailLine("expected an object: {\"type\": \"Name\", ...fields}");
    const Json* typeName = json_read::Member(j, "type");
    SetField("type");
    if (!typeName || !typeName->is_string()) Fail("a string naming a component type");
    field_.clear();
    component_ = typeName->get<std::string>();
    const ComponentType* type = ComponentRegistry::Get().Find(component_);
    if (!type) {
        std::string known;
        for (auto& k : ComponentRegistry::Get().Names()) known += (known.empty() ? "" : ", ") + k;
        FailLine("unknown component type (known: " + (known.empty() ? "none" : known) + ")");
    }
    TemplateComponent tc;
    tc.type = type;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        SetField(it.key());
        auto desc = std::find_if(type->fields.begin(), type->fields.end(),
                                 [&](const FieldDesc<Component>& d) { return d.name == it.key(); });
        // Declared fields are looked up first, so a component type with a field called "enabled"
        // receives the value itself and tc.enabled stays untouched.
        if (desc != type->fields.end()) {
            tc.fields.push_back(desc->compile(*it, *this));
        } else if (it.key() == "enabled") {
            tc.enabled = json_read::Bool(*it, *this);
        } else {
            std::string known;
            for (auto& d : type->fields) known += (known.empty() ? "" : ", ") + d.name;
            Fail("a field of " + type->name + " (known: " + (known.empty() ? "" : known + ", or ") + "enabled)");
        }
    }
    for (auto& d : type->fields)
        if (d.required && !j.contains(d.name)) {
            SetField(d.name);
            Fail("a value, which this field requires: " + d.expected);
        }
    field_.clear();
    n.components.push_back(std::move(tc));
}

// The slot holds -1 until ResolveRefs writes the target's index in view_, so it must not be used
// before compiling ends. An empty isA accepts any object.
std::shared_ptr<int> ContentLoader::RefObject(const std::string& path, const std::string& needs,
                                              std::function<bool(Component&)> isA) {
    auto slot = std::make_shared<int>(-1);
    // The place is saved with the reference, as an error in it is found only after reading has
    // moved on.
    refs_.push_back({slot, path, needs, std::move(isA), {object_, component_, field_}});
    return slot;
}

// Lists each asset once per template and ignores null. The module's map keeps only a weak
// reference, taken before the pointer is moved into the list.
void ContentLoader::NoteOnDemand(std::shared_ptr<OnDemand> asset) {
    auto& list = t_->ownOnDemand_;
    if (!asset || std::find(list.begin(), list.end(), asset) != list.end()) return;
    content_.onDemand_.try_emplace(asset.get(), asset);
    list.push_back(std::move(asset));
}

// Empty parts and "." are dropped, so "a//b/./c/" gives a, b, c. A ".." is kept for the caller to
// judge.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
    }
    return parts;
}

// The path starts below the root and does not name it; an empty path or "." is the root itself, 0.
// Among siblings of the same name the first wins. Returns -1 when a part has no match.
int ContentLoader::FindPath(const std::string& path) const {
    const auto& view = t_->view_;
    int cur = 0;
    for (auto& part : SplitPath(path)) {
        int next = -1;
        for (size_t i = size_t(cur) + 1; i < view.size() && next < 0; ++i)
            if (view[i].parent == cur && view[i].name == part) next = int(i);
        if (next < 0) return -1;
        cur = next;
    }
    return cur;
}

// isA needs an instance to test, so one of each type is created on first need and reused for this
// loader's other references.
Component& ContentLoader::Prototype(const ComponentType* type) {
    auto& p = prototypes_[type];
    if (!p) p = type->create();
    return *p;
}

void ContentLoader::ResolveRefs() {
    for (auto& r : refs_) {
        object_ = r.where.object;
        component_ = r.where.component;
        field_ = r.where.field;
        int target = FindPath(r.path);
        if (target < 0)
            Fail("a path to an object of this template (no object at \"" + r.path + "\" from the root " +
                 t_->view_[0].name + ")");
        if (r.isA) {
            const auto& types = t_->view_[size_t(target)].types;
            bool found = std::any_of(types.begin(), types.end(), [&](const ComponentType* t) { return r.isA(Prototype(t)); });
            if (!found)
                Fail("a path to an object with a " + Demangled(r.needs) + " (the object at \"" + r.path +
                     "\" has none)");
        }
        *r.slot = target;
    }
    object_.clear();
    component_.clear();
    field_.clear();
}

// The cache key is the normalized path with the type, so "art/./a.png" and "art/a.png" share one
// asset. Templates never use load, which may then be null.
std::shared_ptr<void> ContentLoader::LoadAsset(std::type_index type, const std::string& path,
                                               const std::function<std::shared_ptr<void>(const std::string&)>& load) {
    std::string rel = Content::Normalize(path);
    if (rel.empty()) Fail("a path under the content folder (relative, without \"..\")");
    const bool isTemplate = type == std::type_index(typeid(Template));
    auto link = [&](const std::shared_ptr<void>& t) {
        auto* linked = static_cast<const Template*>(t.get());
        auto& list = t_->linked_;
        // Ordinary uses are listed once each, without the template itself; those read while
        // separately is above zero are recorded under the field that names them.
        if (separately == 0 && linked != t_ && std::find(list.begin(), list.end(), linked) == list.end())
            list.push_back(linked);
        if (separately > 0) t_->separate_.emplace(FieldPath(), linked);
        return t;
    };
    // A list of scenes made on their own (the sequencer's) naming a template that holds the list
    // would make a second copy of it, list and all, as a scene.
    if (isTemplate && separately > 0) {
        // Checked before the cache lookup, which would find the template still being compiled.
        auto& loading = content_.loading_;
        if (std::find(loading.begin(), loading.end(), rel) != loading.end())
            Fail("a template other than " + rel + " (it holds this list)");
    }
    // A cached template still has to be linked, since each template records for itself which
    // others it names.
    if (auto cached = content_.CachedAsset(type, rel)) return isTemplate ? link(cached) : cached;
    std::string full = content_.FullPath(rel);
    if (isTemplate) {
        // Checked here so that a missing file is reported at the field naming it, not as an error
        // of the missing file.
        if (!AssetReader::Exists(full)) Fail("an existing template file (" + rel + " not found)");
        Where here{object_, component_, field_};
        auto t = content_.Load(rel);
        object_ = here.object;
        component_ = here.component;
        field_ = here.field;
        return link(t);
    }
    std::shared_ptr<void> asset;
    try {
        asset = load(full);
    } catch (const ContentError&) {
        // Passed on as it is: wrapping it would put one complete error line inside another.
        throw;
    } catch (const std::exception& e) {
        Fail(std::string("a loadable asset (") + e.what() + ")");
    }
    if (!asset) Fail("a loadable asset (" + rel + " gave nothing)");
    // Stored only after success, so a failed load leaves nothing in the cache.
    content_.StoreAsset(type, rel, asset);
    return asset;
}

}  // namespace eng
