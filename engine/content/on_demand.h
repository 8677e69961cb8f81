// Assets whose heavy form (pixels, decoded samples) exists only while a live scene uses them.
//
// Loading checks the file and keeps what is cheap (its bytes, its size); Prepare makes the heavy
// form, on the content module's worker thread while the scene before plays, or on the main thread
// when a scene is created and it is not ready yet. Content counts the uses (live copies of templates
// naming the asset, and the preparation of the next scene); at the last one's end it calls Drop.
#pragma once
#include <atomic>
#include <cstddef>

namespace eng {

class OnDemand {
public:
    virtual ~OnDemand() = default;
    // Makes the heavy form unless it is there. Any thread; safe against a concurrent Drop.
    virtual void Prepare() = 0;
    // One slice of Prepare, for builds without threads that make it between frames: returns true
    // once the heavy form is there (or is not wanted any more). A big picture takes several.
    virtual bool PrepareSlice() {
        Prepare();
        return true;
    }
    // Frees the heavy form (main thread); the asset stays valid and prepares again when used.
    virtual void Drop() = 0;
    // Whether the heavy form is there now.
    virtual bool Ready() const = 0;
    // About how big the heavy form is (how long it takes to make).
    virtual size_t Bytes() const = 0;
    // Live uses, kept by Content. A worker skips an asset whose uses have all ended.
    std::atomic<int> uses{0};
    // Set by Content for an asset made ahead, which may wait long before its first use (the next
    // scene's, the persistent root scene's): Prepare may then make a compact form, which the
    // first use turns into the heavy form quickly.
    std::atomic<bool> compact{false};
};

}  // namespace eng
