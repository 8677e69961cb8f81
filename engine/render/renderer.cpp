/*
 * Keeps lists of the live renderables, cameras, canvases and sprite masks, fed by the engine's
 * component hook, and draws them into one SDL target, a window or a software surface. A target
 * must be chosen before anything can be drawn or read back; choosing another tears the old one
 * down first. A frame sorts the renderables once, lets the enabled cameras draw that shared order
 * from the lowest depth up, then draws the outermost canvases over them. Showing the frame in a
 * window is a separate call.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/renderable.h"
#include "engine/render/screen_mapping.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"

namespace eng {

namespace {

// Time a frame may spend uploading the next scene's prepared pictures.
constexpr double kUploadBudgetMs = 3.0;

// Order does not matter here (draw order comes from the sort), so removal swaps with the last.
template <class T>
void Remove(std::vector<T*>& v, Component* c) {
    // A component that is not in the list leaves it unchanged.
    for (size_t i = 0; i < v.size(); ++i)
        if (static_cast<Component*>(v[i]) == c) {
            v[i] = v.back();
            v.pop_back();
            return;
        }
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    // Components that exist already are taken in before the hook is added, so they get the lower
    // sequence numbers.
    for (Component* c : engine_.AllComponents())
        if (c) Track(c, true);
    engine_.AddComponentHook([this](Component* c, bool added) { Track(c, added); });
    engine_.AddHook(
        Phase::Render, [this] {
            if (drawEveryFrame_) RenderFrame();
        },
        true);
    InstallScreenMapping(engine_);
}

Renderer::~Renderer() {
    list_.reset();
    DestroyTarget();
}

// The first matching type decides the list. Renderables and cameras draw their numbers from one
// rising counter, which settles ties later whatever the order of the lists.
void Renderer::Track(Component* c, bool added) {
    if (auto* r = dynamic_cast<Renderable*>(c)) {
        if (added) {
            r->sequence_ = nextSequence_++;
            renderables_.push_back(r);
        } else {
            Remove(renderables_, c);
        }
        // keys_ holds plain pointers, so it must be rebuilt before the next sort; otherwise a
        // removed renderable would still be read there.
        keysStale_ = true;
    } else if (auto* cam = dynamic_cast<Camera*>(c)) {
        if (added) {
            cam->sequence_ = nextSequence_++;
            cameras_.push_back(cam);
        } else {
            cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), cam), cameras_.end());
        }
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
        // The order of this list is kept on removal, unlike that of the renderables, because
        // canvases with equal sortingOrder are drawn in it.
        if (added) canvases_.push_back(cv);
        else canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), cv), canvases_.end());
    } else if (auto* m = dynamic_cast<SpriteMask*>(c)) {
        if (added) masks_.push_back(m);
        else masks_.erase(std::remove(masks_.begin(), masks_.end(), m), masks_.end());
    }
}

void Renderer::DestroyTarget() {
    // Textures die with their SDL renderer; expiring the token tells the sprites so.
    textureOwner_.reset();
    // The list was built on this SDL renderer, so it goes first; the surface goes after the
    // renderer that draws into it. The window is merely forgotten, not destroyed.
    list_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    drawnOnce_ = false;
}

// The old target is gone even when this fails, so after false there is no target at all and
// drawing does nothing until a later call succeeds.
bool Renderer::UseSoftwareTarget(int w, int h) {
    DestroyTarget();
    if (w <= 0 || h <= 0) {
        error_ = "software target needs a positive size";
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    // sdl_ is still null from DestroyTarget if the surface could not be made, so this one test
    // covers both failures; the cleanup below frees a surface left without a renderer.
    if (!sdl_) {
        error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
        DestroyTarget();
        return false;
    }
    textureOwner_ = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    list_ = std::make_unique<DrawList>(sdl_, textureOwner_);
    SyncScreenSize();
    return true;
}

bool Renderer::UseWindow(SDL_Window* window) {
    DestroyTarget();
    if (!window) {
        error_ = "no window";
        return false;
    }
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried, this time without asking for
    // vsync.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        error_ = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    // Set on success alone, since Present takes a non-null window_ as the sign that there is
    // something to show.
    window_ = window;
    textureOwner_ = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    list_ = std::make_unique<DrawList>(sdl_, textureOwner_);
    SyncScreenSize();
    return true;
}

void Renderer::SyncScreenSize() {
    if (!sdl_) return;
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetRendererOutputSize(sdl_, &w, &h);
    }
    // An empty size is not passed on: the engine keeps the last usable one, so later divisions by
    // the screen size do not meet a fresh zero.
    if (w > 0 && h > 0) {
        engine_.screen.width = w;
        engine_.screen.height = h;
    }
}

int Renderer::Width() const { return engine_.screen.width; }
int Renderer::Height() const { return engine_.screen.height; }

ScreenOrientation Renderer::Orientation() const {
    // A square screen counts as portrait.
    return Width() > Height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

// An enabled camera tagged MainCamera beats an untagged one, and the lowest sequence number wins
// among equals; depth plays no part. With untagged 3, tagged 7 and tagged 5 in the list, first
// goes 3, 7, 5. Null when no camera is enabled.
Camera* Renderer::MainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->ActiveAndEnabled()) continue;
        if (c->object()->tag == "MainCamera") {
            if (!first || first->object()->tag != "MainCamera" || c->sequence_ < first->sequence_) first = c;
        } else if (!first || (first->object()->tag != "MainCamera" && c->sequence_ < first->sequence_)) {
            first = c;
        }
    }
    return first;
}

std::vector<Camera*> Renderer::Cameras() const {
    std::vector<Camera*> out;
    EnabledCameras(out);
    return out;
}

void Renderer::EnabledCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* c : cameras_)
        if (c->ActiveAndEnabled()) out.push_back(c);
    // Lower depths come first and so end up underneath. The sequence number leaves no ties, which
    // std::sort would order arbitrarily.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->sequence_ < b->sequence_;
    });
}

// keys_ survives from frame to frame in its last sorted order, hidden renderables included, so
// switching one on or off needs no rebuild. Each call refreshes the key values, sorts if needed
// and copies the shown ones to sorted_.
void Renderer::SortRenderables() {
    if (keysStale_) {
        keys_.clear();
        for (Renderable* r : renderables_) keys_.push_back({0, 0, 0, r->sequence_, r, false});
        keysStale_ = false;
    }
    // Siblings mostly sit together in draw order: their parent's activity and z are looked up once.
    const Object* parent = nullptr;
    bool parentActive = true;
    float parentZ = 0;
    bool first = true;
    for (SortKey& k : keys_) {
        const Object* o = k.r->object();
        const Object* p = o->Parent();
        if (first || p != parent) {
            first = false;
            parent = p;
            parentActive = !p || p->ActiveInHierarchy();
            parentZ = p ? WorldZ(p) : 0.0f;
        }
        k.shown = k.r->enabled() && o->ActiveSelf() && parentActive;
        k.layer = int(k.r->sortingLayer);
        k.order = k.r->sortingOrder;
        // The same sum WorldZ(o) makes, with the parent's part reused for the siblings.
        k.z = parentZ + o->localPosition.z;
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first, nearer on top
        return a.seq < b.seq;
    };
    // The check is one linear pass and spares the sort in frames where nothing changed its place.
    if (!std::is_sorted(keys_.begin(), keys_.end(), before)) std::sort(keys_.begin(), keys_.end(), before);
    sorted_.clear();
    for (const SortKey& k : keys_)
        if (k.shown) sorted_.push_back(k.r);
}

void Renderer::RenderFrame() {
    if (!sdl_) return;
    SyncScreenSize();
    stats_ = {};
    list_->batches = 0;
    list_->vertices = 0;
    SortRenderables();
    // A member vector keeps its capacity, so steady frames do not allocate here.
    std::vector<Camera*>& cams = frameCameras_;
    EnabledCameras(cams);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // A first camera that paints the whole screen makes a full clear needless.
    bool covered = !cams.empty() && cams.front()->clearFlags == CameraClearFlags::SolidColor &&
                   cams.front()->viewport == Rect{0, 0, 1, 1};
    // Otherwise the parts no camera paints would still show the previous frame.
    if (!covered) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    for (Camera* c : cams) DrawCamera(*c, *list_);
    // The last camera may have left its clip rectangle set, which would cut off the canvases.
    SDL_RenderSetClipRect(sdl_, nullptr);

    std::vector<Canvas*>& canvases = frameCanvases_;
    canvases.clear();
    for (Canvas* cv : canvases_) {
        // A canvas inside another one is drawn as part of its tree.
        Object* parent = cv->object()->Parent();
        if (cv->ActiveAndEnabled() && !(parent && parent->GetComponentInParent<Canvas>())) canvases.push_back(cv);
    }
    // Stable, so canvases with equal sortingOrder stay in the order they were added.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // The last camera's masks are in world space and must not cut the canvases.
    list_->maskQuads.clear();
    for (Canvas* cv : canvases) cv->DrawAll(*list_);
    // Must come before the counters are read below, so that the last batch is in them.
    list_->Flush();

    stats_.cameras = int(cams.size());
    stats_.batches = list_->batches;
    stats_.vertices = list_->vertices;
    drawnOnce_ = true;
    ++framesDrawn_;
    Sprite::UploadPrepared(sdl_, textureOwner_, kUploadBudgetMs);
    Sprite::ReleaseIdle(SDL_GetTicks64());
}

void Renderer::DrawCamera(Camera& cam, DrawList& list) {
    int screenH = Height();
    Rect pr = cam.PixelRect();
    // PixelRect counts y from the bottom, SDL from the top. On a screen 1920 high, a camera with y
    // 0 and height 960 gets clip.y 1920 - 960 = 960, the lower half.
    SDL_Rect clip{int(std::lround(pr.x)), int(std::lround(screenH - pr.yMax())), int(std::lround(pr.w)),
                  int(std::lround(pr.h))};
    if (clip.w <= 0 || clip.h <= 0) return;
    // A camera over the whole target needs no scissor, and its background is a clear: on a GPU a
    // clear costs nothing, where a filled rectangle shades every pixel of the screen once more.
    const bool whole = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= Width() && clip.y + clip.h >= screenH;
    SDL_RenderSetClipRect(sdl_, whole ? nullptr : &clip);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        SDL_Color bg = ToSdl(cam.backgroundColor);
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
        if (whole) {
            SDL_RenderClear(sdl_);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(sdl_, &clip);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
    }
    // Tested after the background is painted, so a camera that draws no layers can still fill its
    // area.
    if (cam.cullingMask == 0) return;
    Rect view = cam.WorldView();
    if (view.w <= 0 || view.h <= 0) return;
    // World -> target pixels, y down.
    float sx = pr.w / view.w, sy = pr.h / view.h;
    // The view's lower edge lands on the bottom of the camera's pixels and its upper edge on the
    // top. With a screen 1000 high, a full viewport and a view from y -5 to 5, sy is 100: world -5
    // gives 500 + 1000 - 500 = 1000, world 5 gives 0.
    list.worldToPixel = {sx, 0, 0, -sy, pr.x - view.x * sx, screenH - pr.y + view.y * sy};
    list.worldView = view;
    list.pixelsPerUnit = sy;
    list.maskQuads.clear();
    for (SpriteMask* m : masks_)
        if (m->ActiveAndEnabled() && m->sprite) {
            auto q = m->WorldQuad();
            // The cross product of the edges at corner 0 is positive for counter-clockwise
            // corners, the winding ClipToMasks needs, as it takes the left of each edge as inside.
            // Edges (2, 0) and (0, 3) give 6.
            Vec2 e1 = q[1] - q[0], e2 = q[3] - q[0];
            if (e1.x * e2.y - e1.y * e2.x > 1e-9f) list.maskQuads.push_back(q);  // a flat mask hides nothing
        }
    for (Renderable* r : sorted_) {
        if (!cam.DrawsLayer(r->object()->layer)) continue;
        r->Draw(list);
        // Counts draws, not objects: a renderable drawn by two cameras adds two.
        ++stats_.drawn;
    }
    // Flushed here, while this camera's clip rectangle and matrix are still in force.
    list.Flush();
}

void Renderer::PresentPlaceholder(Color bars, Color picture, float aspect) {
    if (!sdl_) return;
    SyncScreenSize();
    const float w = float(Width()), h = float(Height());
    // The picture is the largest centred rectangle of the given width to height ratio; zero or
    // less fills the screen. At 1920 x 1080 and aspect 0.5 it is 540 wide with bars of 690 at the
    // sides; at 1080 x 1920 and aspect 1 it is 1080 high with bars of 420 above and below.
    float pw = w, ph = h;
    if (aspect > 0 && h > 0 && w / h > aspect) pw = h * aspect;
    else if (aspect > 0) ph = w / aspect;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_Color b = ToSdl(bars), p = ToSdl(picture);
    SDL_SetRenderDrawColor(sdl_, b.r, b.g, b.b, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect rect{int(std::lround((w - pw) / 2)), int(std::lround((h - ph) / 2)), int(std::lround(pw)), int(std::lround(ph))};
    SDL_SetRenderDrawColor(sdl_, p.r, p.g, p.b, 255);
    SDL_RenderFillRect(sdl_, &rect);
    // Makes ReadPixels and PixelAt read this picture instead of rendering a frame over it.
    drawnOnce_ = true;
    Present();
}

void Renderer::Present() {
    if (sdl_ && window_) SDL_RenderPresent(sdl_);
}

// Returns a new surface that the caller must free, or null on failure. If nothing has been drawn
// on this target yet, a frame is rendered first.
SDL_Surface* Renderer::ReadPixels() {
    if (!sdl_) return nullptr;
    if (!drawnOnce_) RenderFrame();
    int w = Width(), h = Height();
    if (surface_) return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

Color Renderer::PixelAt(int x, int yFromTop) {
    if (!sdl_) return {0, 0, 0, 0};
    if (!drawnOnce_) RenderFrame();
    Uint32 px = 0;
    if (surface_) {
        if (x < 0 || yFromTop < 0 || x >= surface_->w || yFromTop >= surface_->h) return {0, 0, 0, 0};
        // Rows are pitch bytes apart, which may be more than four times the width, so the address
        // is worked out in bytes.
        px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + yFromTop * surface_->pitch +
                                              x * 4);
    } else {
        SDL_Rect r{x, yFromTop, 1, 1};
        if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return {0, 0, 0, 0};
    }
    // The pixel is packed as alpha, red, green, blue from the top byte down: 0xFF804020 gives red
    // 128/255, green 64/255, blue 32/255 and alpha 1.
    return {((px >> 16) & 255) / 255.0f, ((px >> 8) & 255) / 255.0f, (px & 255) / 255.0f, ((px >> 24) & 255) / 255.0f};
}

bool Renderer::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        engine_.LogError("screenshot " + path + ": nothing to read (no render target)");
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) engine_.LogError("screenshot " + path + ": " + SDL_GetError());
    return ok;
}

float CurrentPixelDensity() {
    Renderer* r = CurrentRenderer();
    return r ? r->PixelDensity() : kDefaultPixelDensity;
}

// Null without an engine, which is tested before engine() is called; callers have to check, as
// CurrentPixelDensity does.
Renderer* CurrentRenderer() { return HasEngine() ? engine().Module<Renderer>() : nullptr; }

}  // namespace eng
