#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

constexpr float kSvgUnitsPerWorldUnit = 100.0f;
constexpr float kPngPixelsPerWorldUnit = 100.0f;

bool EndsWith(const std::string& s, const char* suffix) {
    std::string suf = suffix;
    if (s.size() < suf.size()) return false;
    return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// A whole-number attribute of the root <svg> tag (plain or "px"), or 0 when it is anything else.
int SvgDimension(const std::string& tag, const char* name) {
    std::string key = std::string(" ") + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    size_t begin = at + key.size(), end = tag.find('"', begin);
    if (end == std::string::npos) return 0;
    std::string v = tag.substr(begin, end - begin);
    if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v.resize(v.size() - 2);
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(v);
}

// The SVG's own size in pixels (one SVG unit each) from its root tag, read without rasterising it;
// false when the tag does not say it plainly.
bool SvgNaturalSize(SDL_RWops* rw, int& w, int& h) {
    char head[1024];
    size_t n = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    std::string text(head, n);
    size_t open = text.find("<svg");
    size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = text.substr(open, close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    w = SvgDimension(tag, "width");
    h = SvgDimension(tag, "height");
    return w > 0 && h > 0;
}

// Rasterises an SVG file at `density` pixels per world unit; size gets its world size.
SDL_Surface* LoadSvg(const std::string& bytes, float density, Vec2& size) {
    SDL_RWops* rw = RWopsOver(bytes);
    if (!rw) return nullptr;
    // Its own size (one SVG unit per pixel), then the picture at the wanted density. Only a root
    // tag that does not state its size plainly costs a second rasterisation.
    int nw = 0, nh = 0;
    if (!SvgNaturalSize(rw, nw, nh)) {
        SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
        if (!natural) {
            SDL_RWclose(rw);
            return nullptr;
        }
        nw = natural->w;
        nh = natural->h;
        SDL_FreeSurface(natural);
    }
    size = {nw / kSvgUnitsPerWorldUnit, nh / kSvgUnitsPerWorldUnit};
    int w = std::max(1, int(std::lround(size.x * density)));
    int h = std::max(1, int(std::lround(size.y * density)));
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& fullPath) {
    bool svg = EndsWith(fullPath, ".svg");
    if (!svg && !EndsWith(fullPath, ".png"))
        throw AssetError("sprite " + fullPath + ": expected an .svg or .png file");
    std::string bytes = AssetReader::Read(fullPath);
    SDL_Surface* s = nullptr;
    Vec2 size;
    if (svg) {
        s = LoadSvg(bytes, CurrentPixelDensity(), size);
    } else {
        s = IMG_Load_RW(RWopsOver(bytes), 1);
        if (s) size = {s->w / kPngPixelsPerWorldUnit, s->h / kPngPixelsPerWorldUnit};
    }
    s = ToArgb(s);
    if (!s || s->w <= 0 || s->h <= 0) {
        std::string why = SDL_GetError();
        if (s) SDL_FreeSurface(s);
        throw AssetError("cannot load sprite " + fullPath + (why.empty() ? "" : ": " + why));
    }
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    sp->surface_ = s;
    sp->size_ = size;
    size_t slash = fullPath.find_last_of('/');
    sp->name_ = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, float pixelsPerUnit, std::string name) {
    surface = ToArgb(surface);
    if (!surface) return nullptr;
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    sp->surface_ = surface;
    sp->size_ = {surface->w / pixelsPerUnit, surface->h / pixelsPerUnit};
    sp->name_ = std::move(name);
    return sp;
}

std::shared_ptr<Sprite> Sprite::SolidColor(int w, int h, Color c, float pixelsPerUnit) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto ch = [](float v) { return Uint8(std::clamp(int(v * 255.0f + 0.5f), 0, 255)); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ch(c.r), ch(c.g), ch(c.b), ch(c.a)));
    return FromSurface(s, pixelsPerUnit, "solid");
}

Sprite::~Sprite() {
    for (auto& t : textures_)
        if (!t.owner.expired() && t.texture) SDL_DestroyTexture(t.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

int Sprite::PixelWidth() const { return surface_ ? surface_->w : 0; }
int Sprite::PixelHeight() const { return surface_ ? surface_->h : 0; }

SDL_Texture* Sprite::Find(SDL_Renderer* r, const std::shared_ptr<void>& owner, bool silhouette) const {
    for (auto& t : textures_)
        if (t.renderer == r && t.silhouette == silhouette && !t.owner.owner_before(owner) &&
            !owner.owner_before(t.owner))
            return t.texture;
    return nullptr;
}

SDL_Texture* Sprite::Texture(SDL_Renderer* r, const std::shared_ptr<void>& owner) const {
    if (!r || !surface_) return nullptr;
    if (SDL_Texture* t = Find(r, owner, false)) return t;
    std::erase_if(textures_, [](const Tex& t) { return t.owner.expired(); });
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Scaled sprites (a roach at 0.8) filter smoothly instead of dropping pixels.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.push_back({owner, r, t, false});
    return t;
}

SDL_Texture* Sprite::Silhouette(SDL_Renderer* r, const std::shared_ptr<void>& owner) const {
    if (!r || !surface_) return nullptr;
    if (SDL_Texture* t = Find(r, owner, true)) return t;
    SDL_Surface* white = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!white) return nullptr;
    SDL_LockSurface(white);
    for (int y = 0; y < white->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch);
        for (int x = 0; x < white->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(white);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, white);
    SDL_FreeSurface(white);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.push_back({owner, r, t, true});
    return t;
}

}  // namespace eng
