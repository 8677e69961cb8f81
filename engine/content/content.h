// The Content module: where content lives, and loading of templates from it.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/asset_reader.h"
#include "engine/content/template.h"
#include "engine/core/threads.h"

namespace eng {

class Engine;

// Knows where content lives and keeps every template and asset loaded from it, once per path.
// Added to the engine as engine.AddModule<Content>(dir); loaders find it with engine().Module<Content>().
// dir is a folder or a zip archive of one (mounted for the module's lifetime, see AssetReader).
class Content {
public:
    Content(Engine& engine, std::string contentDir);
    // Frees the compiled templates, also those that name each other in fields.
    ~Content();
    const std::string& Dir() const { return dir_; }
    std::string FullPath(const std::string& rel) const;
    // Loads a template by path relative to the content folder. Throws ContentError with one line
    // naming file, object, component, field and what was expected.
    std::shared_ptr<Template> Load(const std::string& relPath);
    // Asset cache shared by all loaders, by type and path relative to the content folder.
    std::shared_ptr<void> CachedAsset(std::type_index type, const std::string& rel) const;
    void StoreAsset(std::type_index type, const std::string& rel, std::shared_ptr<void> a);

    // Makes t's on-demand assets ready now (in the background before the first frame) and keeps
    // them so while root (a copy of t) lives. Template::Instantiate calls it.
    void UseWhileAlive(const Template& t, Object* root);
    // A use of t's on-demand assets until the returned handle is dropped: made ready at once on
    // this thread (now), or on the worker thread in the background, for a scene about to come
    // (then compact where they have such a form: OnDemand::compact).
    std::shared_ptr<void> Use(const Template& t, bool now);
    // Waits until the worker has nothing left to prepare (tests, benchmarks); without a worker,
    // prepares all that is queued now.
    void FinishPreparing();
    // Whether background preparation runs on a worker thread (the default where there are
    // threads) or in slices that the app's loop asks for between frames (PrepareSome).
    void SetThreaded(bool threaded) { threaded_ = threaded; }
    bool Threaded() const { return threaded_; }
    // Without a worker: prepares queued assets in slices (a band of a big picture at a time) for
    // about budgetMs, at least one slice. Returns whether work is left.
    bool PrepareSome(double budgetMs);
    // Whether anything is queued or being prepared.
    bool Preparing() const;
    // While held, the worker thread leaves what is queued alone: the window's first frame is being
    // made, and background work would only compete with it for the processor. FinishPreparing
    // lets go of the hold.
    void HoldBackground(bool hold);
    // Off: nothing is prepared ahead, neither in the background nor when a scene is made; a
    // picture is made when it is first drawn (headless runs, which draw only for screenshots).
    void SetPrepareAhead(bool ahead) { prepareAhead_ = ahead; }
    // Frees the heavy form of every on-demand asset no use holds (drawn by code, or left from a
    // scene gone): the platform's low-memory signal. What is drawn again is made again.
    void DropUnused();

    // A content path made canonical ("a/./b" -> "a/b"), or "" when it is absolute or leaves the
    // content folder.
    static std::string Normalize(const std::string& rel);
    Engine& engine() const { return engine_; }

private:
    friend class ContentLoader;
    Engine& engine_;
    std::string dir_;
    std::unique_ptr<AssetReader::Mount> mount_;
    std::string mountError_;  // an archive that would not open, reported by the first Load
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    std::vector<std::string> loading_;  // templates being compiled, outermost first
    std::vector<std::string> added_;    // templates cached since the outermost load began

    std::unordered_map<const OnDemand*, std::weak_ptr<OnDemand>> onDemand_;  // every one loaded
    std::unordered_map<Object*, std::shared_ptr<void>> live_;  // uses of live copies, by their root
    uint64_t destroyHook_ = 0;
    // Shared with the worker thread, which may outlive the module: at its end the worker is not
    // waited for while it finishes a picture nobody will see.
    struct WorkQueue {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<std::weak_ptr<OnDemand>> work;
        bool working = false, stopping = false, held = false;
        void Work();
    };
    std::shared_ptr<WorkQueue> queue_ = std::make_shared<WorkQueue>();
    std::thread worker_;
    bool threaded_ = kHasThreads;
    bool prepareAhead_ = true;
};

}  // namespace eng
