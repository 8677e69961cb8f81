#include "engine/content/content.h"

#include "engine/content/content_loader.h"

namespace eng {

Content::Content(Engine& engine, std::string contentDir) : engine_(engine), dir_(std::move(contentDir)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (AssetReader::IsArchive(dir_)) {
        try {
            mount_ = std::make_unique<AssetReader::Mount>(dir_);
        } catch (const AssetError& e) {
            mountError_ = e.what();
        }
    }
}

Content::~Content() {
    // A template whose fields hold itself (or one that holds it back) would keep itself alive.
    for (auto& [key, asset] : assets_)
        if (key.first == std::type_index(typeid(Template))) std::static_pointer_cast<Template>(asset)->nodes_.clear();
}

std::string Content::FullPath(const std::string& rel) const {
    return dir_.empty() ? rel : dir_ + "/" + rel;
}

std::string Content::Normalize(const std::string& rel) {
    if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos) return "";
    std::string out;
    for (auto& part : SplitPath(rel)) {
        if (part == "..") return "";
        out += (out.empty() ? "" : "/") + part;
    }
    return out;
}

std::shared_ptr<Template> Content::Load(const std::string& relPath) {
    std::string rel = Normalize(relPath);
    if (rel.empty())
        throw ContentError("content error: " + relPath + ": expected a path under the content folder (relative, without \"..\")");
    if (auto cached = CachedAsset(typeid(Template), rel)) return std::static_pointer_cast<Template>(cached);
    if (!mountError_.empty()) throw ContentError("content error: " + rel + ": " + mountError_);

    // Cached before compiling, so that a template whose fields name itself (a spawner of copies
    // of itself) gets the one being built; placing itself is caught as a cycle by the loader.
    auto t = std::make_shared<Template>();
    bool outermost = loading_.empty();
    StoreAsset(typeid(Template), rel, t);
    added_.push_back(rel);
    loading_.push_back(rel);
    try {
        ContentLoader(*this, rel).Compile(*t);
    } catch (...) {
        loading_.pop_back();
        if (outermost) {
            // Nothing half-built stays behind for a later load to pick up.
            for (auto& r : added_) {
                auto it = assets_.find({std::type_index(typeid(Template)), r});
                std::static_pointer_cast<Template>(it->second)->nodes_.clear();
                assets_.erase(it);
            }
            added_.clear();
        }
        throw;
    }
    loading_.pop_back();
    if (outermost) added_.clear();
    return t;
}

std::shared_ptr<void> Content::CachedAsset(std::type_index type, const std::string& rel) const {
    auto it = assets_.find({type, rel});
    return it == assets_.end() ? nullptr : it->second;
}

void Content::StoreAsset(std::type_index type, const std::string& rel, std::shared_ptr<void> a) {
    assets_[{type, rel}] = std::move(a);
}

}  // namespace eng
