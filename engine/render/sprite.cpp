#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/render/renderer.h"
#include "engine/render/svg_size.h"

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

// The largest picture an SVG is rasterised into or a PNG may state (128 MB): the biggest shipped
// art in a full HD window needs under 3 million pixels.
constexpr double kMaxPicturePixels = double(1 << 25);

[[noreturn]] void TooManyPixels(const std::string& path, double w, double h, const char* where) {
    throw AssetError("sprite " + path + ": " + std::to_string(int64_t(w)) + " x " + std::to_string(int64_t(h)) +
                     " pixels" + where + " is over the limit of " + std::to_string(int64_t(kMaxPicturePixels)) +
                     " pixels");
}

// A PNG states its size in its header chunk; one too large is refused before libpng allocates it.
// Anything else wrong with the header is SDL_image's to report.
void CheckPngSize(const std::string& path, const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return;
    auto at = [&](size_t i) {
        return double(uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
                      uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3])));
    };
    if (at(16) * at(20) > kMaxPicturePixels) TooManyPixels(path, at(16), at(20), "");
}

// Rasterises an SVG file at `density` pixels per world unit; size gets its world size. Throws
// AssetError when its root tag does not state a sane size, which is checked before SDL_image
// allocates anything for it.
SDL_Surface* LoadSvg(const std::string& path, const std::string& bytes, float density, Vec2& size) {
    SvgSize natural = ReadSvgSize(bytes);
    if (!natural.error.empty()) throw AssetError("sprite " + path + ": " + natural.error);
    size = {natural.width / kSvgUnitsPerWorldUnit, natural.height / kSvgUnitsPerWorldUnit};
    int w = std::max(1, int(std::lround(size.x * density)));
    int h = std::max(1, int(std::lround(size.y * density)));
    if (double(w) * double(h) > kMaxPicturePixels) TooManyPixels(path, w, h, " at this screen's density");
    SDL_RWops* rw = RWopsOver(bytes);
    if (!rw) return nullptr;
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
        s = LoadSvg(fullPath, bytes, CurrentPixelDensity(), size);
    } else {
        CheckPngSize(fullPath, bytes);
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
