// Compiles one template file: reads every value, loads assets and placed templates, resolves and
// checks references, and reports the first fault as one line naming file, object, component and
// field. Internal to the content module; Content::Load is the way in.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/content/template_node.h"

namespace eng {

// The names of a path "a/b/./c", empty parts and "." dropped.
std::vector<std::string> SplitPath(const std::string& path);

class ContentLoader : public ParseCtx {
public:
    ContentLoader(Content& content, std::string file);
    // Fills t from the file. Throws ContentError.
    void Compile(Template& t);

    [[noreturn]] void Fail(const std::string& expected) override;
    std::shared_ptr<int> RefObject(const std::string& path, const std::string& needs,
                                   std::function<bool(Component&)> isA) override;
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path,
                                    const std::function<std::shared_ptr<void>(const std::string& fullPath)>& load) override;
    void NoteOnDemand(std::shared_ptr<OnDemand> asset) override;
    void PushField(const std::string& part) override { field_.push_back(part); }
    void PopField() override { field_.pop_back(); }

private:
    // Where in the file a value sits, as the error line shows it.
    struct Where {
        std::string object, component;
        std::vector<std::string> field;
    };
    struct PendingRef {
        std::shared_ptr<int> slot;
        std::string path, needs;
        std::function<bool(Component&)> isA;
        Where where;
    };

    [[noreturn]] void FailLine(const std::string& tail) const;
    // The field being read, as errors name it ("Games[3]", "Colors.dark").
    std::string FieldPath() const;
    void ReadObject(const Json& j, int parentNode, int viewParent, const std::string& parentPath, size_t index);
    void ReadProps(const Json& j, TemplateNode& n);
    void ReadComponents(const Json& j, TemplateNode& n);
    void ReadComponent(const Json& j, TemplateNode& n, size_t index);
    std::shared_ptr<Template> PlacedTemplate(const Json& j);
    void ResolveRefs();
    int FindPath(const std::string& path) const;
    Component& Prototype(const ComponentType* type);
    void SetField(std::string name) { field_.assign(1, std::move(name)); }
    // The member key of j, if there, with errors from here on about that field.
    const Json* Prop(const Json& j, const char* key);

    Content& content_;
    std::string file_;
    Template* t_ = nullptr;
    std::string object_, component_;
    std::vector<std::string> field_;
    std::vector<PendingRef> refs_;
    std::map<const ComponentType*, std::unique_ptr<Component>> prototypes_;
};

}  // namespace eng
