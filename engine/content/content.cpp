#include "engine/content/content.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/content/content_loader.h"
#include "engine/core/engine.h"

namespace eng {

Content::Content(Engine& engine, std::string contentDir) : engine_(engine), dir_(std::move(contentDir)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    destroyHook_ = engine_.AddDestroyHook([this](Object* o) {
        if (!live_.empty()) live_.erase(o);
    });
    if (AssetReader::IsArchive(dir_)) {
        try {
            mount_ = std::make_unique<AssetReader::Mount>(dir_);
        } catch (const AssetError& e) {
            mountError_ = e.what();
        }
    }
}

namespace {
// One use of each of a template's on-demand assets; the last use's end frees the heavy form.
struct AssetUse {
    std::vector<std::shared_ptr<OnDemand>> assets;
    ~AssetUse() {
        for (auto& a : assets)
            if (--a->uses == 0) a->Drop();
    }
};
// Helper threads that join this one to make a scene's assets at once.
constexpr unsigned kMaxHelpers = 3;

// Makes what is not ready yet, on this thread and a few helpers: a scene created before its
// background preparation could run (the title, in the first frame) waits for its longest
// picture, not for all of them in turn.
void PrepareNow(const std::vector<std::shared_ptr<OnDemand>>& assets, bool threaded) {
    std::vector<OnDemand*> todo;
    for (auto& a : assets)
        if (!a->Ready()) todo.push_back(a.get());
    if (todo.empty()) return;
    // The biggest first, so that none is left to start last.
    std::stable_sort(todo.begin(), todo.end(), [](OnDemand* a, OnDemand* b) { return a->Bytes() > b->Bytes(); });
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned helpers = threaded ? std::min({kMaxHelpers, cores - 1, unsigned(todo.size() - 1)}) : 0;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();) todo[i]->Prepare();
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

Content::~Content() {
    bool busy;
    {
        std::lock_guard<std::mutex> g(queue_->lock);
        queue_->stopping = true;
        queue_->work.clear();
        busy = queue_->working;
    }
    queue_->changed.notify_all();
    // A picture being rasterised (the TV noise takes tens of milliseconds) holds its own asset
    // and needs nothing of the module: the worker finishes it on its own and ends.
    if (worker_.joinable()) {
        if (busy) worker_.detach();
        else worker_.join();
    }
    engine_.RemoveHook(destroyHook_);
    live_.clear();
    // A template whose fields hold itself (or one that holds it back) would keep itself alive.
    for (auto& [key, asset] : assets_)
        if (key.first == std::type_index(typeid(Template))) {
            auto t = std::static_pointer_cast<Template>(asset);
            t->nodes_.clear();
            t->linked_.clear();
            t->separate_.clear();
        }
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

std::shared_ptr<void> Content::Use(const Template& t, bool now) {
    auto use = std::make_shared<AssetUse>();
    use->assets = t.OnDemandAssets();
    for (auto& a : use->assets) ++a->uses;
    if (!prepareAhead_) return use;
    // What is made ahead may wait long before it is shown (the next scene, the root scene's
    // flashback), and what is made before the first frame waits for the renderer at least: it
    // waits compact. What is wanted now is made ready to draw.
    const bool compact = !now || engine_.FrameCount() == 0;
    for (auto& a : use->assets) a->compact = compact;
    if (now) {
        PrepareNow(use->assets, threaded_);
        return use;
    }
    {
        std::lock_guard<std::mutex> g(queue_->lock);
        for (auto& a : use->assets) queue_->work.push_back(a);
        if (threaded_ && !worker_.joinable()) worker_ = std::thread([q = queue_] { q->Work(); });
    }
    queue_->changed.notify_all();
    return use;
}

void Content::UseWhileAlive(const Template& t, Object* root) {
    if (!root || t.OnDemandAssets().empty()) return;
    // Before the first frame (the persistent root scene) they come in the background: the first
    // frame waits only for what it draws, and a drawn sprite that is not ready is made at once.
    live_[root] = Use(t, engine_.FrameCount() > 0);
}

void Content::DropUnused() {
    std::erase_if(onDemand_, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [key, w] : onDemand_)
        if (auto a = w.lock(); a && a->uses == 0) a->Drop();
}

void Content::FinishPreparing() {
    if (!threaded_) {
        while (PrepareSome(1e9)) {
        }
        return;
    }
    HoldBackground(false);
    std::unique_lock<std::mutex> g(queue_->lock);
    queue_->changed.wait(g, [this] { return queue_->work.empty() && !queue_->working; });
}

void Content::HoldBackground(bool hold) {
    {
        std::lock_guard<std::mutex> g(queue_->lock);
        queue_->held = hold;
    }
    if (!hold) queue_->changed.notify_all();
}

bool Content::PrepareSome(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> g(queue_->lock);
    for (;;) {
        // The front one is kept until its last slice: a picture is made in one piece, in order.
        while (!queue_->work.empty() && queue_->work.front().expired()) queue_->work.pop_front();
        if (queue_->work.empty() || queue_->working) return !queue_->work.empty();
        std::shared_ptr<OnDemand> next = queue_->work.front().lock();
        queue_->working = true;
        g.unlock();
        const bool done = next->PrepareSlice();
        g.lock();
        queue_->working = false;
        if (done && !queue_->work.empty() && queue_->work.front().lock() == next) queue_->work.pop_front();
        if (queue_->work.empty()) {
            queue_->changed.notify_all();
            return false;
        }
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs)
            return true;
    }
}

bool Content::Preparing() const {
    std::lock_guard<std::mutex> g(queue_->lock);
    return queue_->working || std::any_of(queue_->work.begin(), queue_->work.end(),
                                          [](const std::weak_ptr<OnDemand>& w) { return !w.expired(); });
}

void Content::WorkQueue::Work() {
    std::unique_lock<std::mutex> g(lock);
    for (;;) {
        changed.wait(g, [this] { return stopping || (!held && !work.empty()); });
        if (stopping) return;
        std::shared_ptr<OnDemand> next = work.front().lock();
        work.pop_front();
        working = true;
        g.unlock();
        // An asset whose uses ended while it waited is skipped by its own Prepare.
        if (next) next->Prepare();
        next.reset();
        g.lock();
        working = false;
        if (work.empty()) changed.notify_all();
    }
}

}  // namespace eng
