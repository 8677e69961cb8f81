/*
 * Turns SVG and PNG files, or pixels made in code, into textures by stages. Loading checks the
 * file and fixes the size; pixels come later from Prepare or PrepareSlice and wait in a shared
 * list until UploadPrepared makes textures of them. A compact sprite goes another way: packed
 * pixels, a texture at its first draw, and ReleaseIdle to take that texture back. A draw that
 * finds nothing ready makes the picture on the spot. Each sprite's lock_ guards its finished
 * pixels and textures, and a separate lock guards the shared upload list.
 */
#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/render/packed_pixels.h"
#include "engine/render/renderer.h"
#include "engine/render/svg_parts.h"
#include "engine/render/svg_size.h"

namespace eng {

namespace {

constexpr float kSvgUnitsPerWorldUnit = 100.0f;
constexpr float kPngPixelsPerWorldUnit = 100.0f;

bool EndsWith(const std::string& s, const char* suffix) {
    std::string suf = suffix;
    if (s.size() < suf.size()) return false;
    // Compares from the last character backwards, ignoring case, so ".PNG" counts as ".png". The
    // length test above keeps the walk inside s.
    return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// Takes over s: the result is either s itself or a converted copy with s freed. A failed
// conversion frees s too and gives null, so the caller must not touch s afterwards.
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
    // A PNG has 8 signature bytes, a 4-byte chunk length, the type at 12, then width at 16 and
    // height at 20, so 24 bytes must be there to read both.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return;
    auto at = [&](size_t i) {
        // Big-endian, byte by byte. The uint8_t cast stops a byte above 127 from being
        // sign-extended, and double keeps the product of two 32-bit sizes from wrapping.
        return double(uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
                      uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3])));
    };
    // The limit itself is allowed: 8192 x 4096 is exactly 33554432 pixels and passes.
    if (at(16) * at(20) > kMaxPicturePixels) TooManyPixels(path, at(16), at(20), "");
}

}  // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& fullPath) {
    bool svg = EndsWith(fullPath, ".svg");
    if (!svg && !EndsWith(fullPath, ".png"))
        throw AssetError("sprite " + fullPath + ": expected an .svg or .png file");
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    // An SVG's parts are placed now too, so that a missing one is a load-time error.
    const std::string bytes = svg ? ReadComposedSvg(fullPath) : AssetReader::Read(fullPath);
    // A non-empty path_ is what FromFile tests: it marks the sprite as one whose pixels may be
    // freed and made again.
    sp->path_ = fullPath;
    sp->svg_ = svg;
    // Checked now, so that a broken picture is a load-time error; the pixels wait for a use.
    bool ok = false;
    if (svg) {
        SvgSize natural = ReadSvgSize(bytes);
        if (!natural.error.empty()) throw AssetError("sprite " + fullPath + ": " + natural.error);
        if (auto cost = SvgCostError(bytes); !cost.empty()) throw AssetError("sprite " + fullPath + ": " + cost);
        // An SVG of 250 x 100 units becomes 2.5 x 1 world units, which at a density of 96 is 240 x
        // 96 pixels.
        sp->size_ = {natural.width / kSvgUnitsPerWorldUnit, natural.height / kSvgUnitsPerWorldUnit};
        sp->density_ = CurrentPixelDensity();
        // At least one pixel each way, so that very thin art does not round to an empty picture.
        sp->pixelW_ = std::max(1, int(std::lround(sp->size_.x * sp->density_)));
        sp->pixelH_ = std::max(1, int(std::lround(sp->size_.y * sp->density_)));
        if (double(sp->pixelW_) * double(sp->pixelH_) > kMaxPicturePixels)
            TooManyPixels(fullPath, sp->pixelW_, sp->pixelH_, " at this screen's density");
        ok = true;
    } else {
        CheckPngSize(fullPath, bytes);
        // Decodes the whole PNG just to prove that it can be read, then frees it. The 1 makes
        // SDL_image close the stream, on failure too.
        if (SDL_Surface* s = IMG_Load_RW(RWopsOver(bytes), 1)) {
            ok = s->w > 0 && s->h > 0;
            sp->size_ = {s->w / kPngPixelsPerWorldUnit, s->h / kPngPixelsPerWorldUnit};
            sp->pixelW_ = s->w;
            sp->pixelH_ = s->h;
            SDL_FreeSurface(s);
        }
    }
    // Only a PNG gets here with ok false; the SVG branch throws its own errors.
    if (!ok) {
        std::string why = SDL_GetError();
        throw AssetError("cannot load sprite " + fullPath + (why.empty() ? "" : ": " + why));
    }
    size_t slash = fullPath.find_last_of('/');
    sp->name_ = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    return sp;
}

// Consumes the surface even when it returns null. path_ stays empty, so Prepare, Drop and Texture
// leave these pixels alone: there is no file to make them from again. pixelsPerUnit is a divisor
// and must not be zero.
std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, float pixelsPerUnit, std::string name) {
    surface = ToArgb(surface);
    if (!surface) return nullptr;
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    sp->surface_ = surface;
    sp->pixelW_ = surface->w;
    sp->pixelH_ = surface->h;
    sp->size_ = {surface->w / pixelsPerUnit, surface->h / pixelsPerUnit};
    sp->name_ = std::move(name);
    return sp;
}

std::shared_ptr<Sprite> Sprite::SolidColor(int w, int h, Color c, float pixelsPerUnit) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Rounds to the nearest step and clamps: 0.5 gives 128, 1.2 gives 255.
    auto ch = [](float v) { return Uint8(std::clamp(int(v * 255.0f + 0.5f), 0, 255)); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ch(c.r), ch(c.g), ch(c.b), ch(c.a)));
    return FromSurface(s, pixelsPerUnit, "solid");
}

Sprite::~Sprite() {
    ForgetPartial();
    // A texture whose owner has expired was destroyed along with its SDL renderer, so destroying
    // it here would free it twice.
    for (auto& t : textures_)
        if (!t.owner.expired() && t.texture) SDL_DestroyTexture(t.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes lock_, which is not recursive; code that already holds it must call ReadyLocked instead.
bool Sprite::Ready() const {
    std::lock_guard<std::mutex> g(lock_);
    return ReadyLocked();
}

bool Sprite::HasTexture() const {
    std::lock_guard<std::mutex> g(lock_);
    return std::any_of(textures_.begin(), textures_.end(), [](const Tex& t) { return !t.owner.expired(); });
}

// A silhouette alone does not make a sprite ready, since a normal draw would still need the
// pixels. HasTexture does count silhouettes.
bool Sprite::ReadyLocked() const {
    return surface_ || packed_ || std::any_of(textures_.begin(), textures_.end(),
                                   [](const Tex& t) { return !t.silhouette && !t.owner.expired(); });
}

SDL_Surface* Sprite::Rasterise() const {
    // Read again rather than kept: the file was checked at load, and its bytes are not needed between uses.
    std::string bytes;
    try {
        bytes = svg_ ? ReadComposedSvg(path_) : AssetReader::Read(path_);
    } catch (const AssetError&) {
        return nullptr;
    }
    SDL_RWops* rw = RWopsOver(bytes);
    // Neither call closes the stream (the 0 says so for IMG_Load_RW), so it is closed once below
    // for both. A failed decode passes through ToArgb as null.
    SDL_Surface* s = ToArgb(svg_ ? IMG_LoadSizedSVG_RW(rw, pixelW_, pixelH_) : IMG_Load_RW(rw, 0));
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* Sprite::Pixels() const {
    // Packed pixels come first, because unpacking them avoids reading and rasterising the file
    // again.
    if (!surface_ && packed_) surface_ = packed_->Unpack();
    if (!surface_ && FromFile()) surface_ = Rasterise();
    return surface_;
}

namespace {
// Never held together with a sprite's lock_: Deliver and UploadPrepared release one before taking
// the other, so the two cannot deadlock.
std::mutex gPreparedLock;
// Never destroyed: a worker that finishes a picture as the process exits may still add to it.
std::vector<std::weak_ptr<Sprite>>& gPrepared = *new std::vector<std::weak_ptr<Sprite>>;
// Compact sprites with a texture made from their packed pixels (main thread only).
std::vector<std::weak_ptr<Sprite>>& gWatched = *new std::vector<std::weak_ptr<Sprite>>;
}  // namespace

void Sprite::Prepare() {
    if (uses == 0 || Ready() || !FromFile()) return;
    // Made outside the lock, so that a Drop (a scene ending, the app quitting) never waits for a
    // picture being rasterised.
    SDL_Surface* made = Rasterise();
    if (made && compact) {
        if (auto packed = PackedPixels::Pack(made)) {
            SDL_FreeSurface(made);
            std::lock_guard<std::mutex> g(lock_);
            // If the last use ended or a draw made the picture meanwhile, the packed pixels are
            // simply discarded. They never join gPrepared, as their texture waits for the first
            // draw.
            if (uses > 0 && !ReadyLocked()) packed_ = std::move(packed);
            return;
        }
    }
    Deliver(made);
}

void Sprite::Deliver(SDL_Surface* made) {
    {
        std::lock_guard<std::mutex> g(lock_);
        // Checked again under the lock: a Drop may have ended the last use meanwhile, or a draw
        // made the picture at once.
        if (uses == 0 || ReadyLocked()) {
            if (made) SDL_FreeSurface(made);
            return;
        }
        surface_ = made;
        // queued_ keeps a sprite in gPrepared at most once, even if it is dropped and prepared
        // again before UploadPrepared reaches it. A failed picture is not queued.
        if (!surface_ || queued_) return;
        queued_ = true;
    }
    std::lock_guard<std::mutex> g(gPreparedLock);
    gPrepared.push_back(weak_from_this());
}

// Returns true when there is nothing more to do, failure included, and false when it must be
// called again for the next band. Partial work left from an ended use is freed first.
bool Sprite::PrepareSlice() {
    if (uses == 0 || Ready() || !FromFile()) {
        ForgetPartial();
        return true;
    }
    // A picture 1920 pixels wide gets 163840 / 1920 = 85 rows a call, so 960 rows take twelve
    // calls, the last with 25. A very wide one still gets one row.
    const int rows = std::max(1, kSlicePixels / std::max(1, pixelW_));
    if (!svg_ || rows >= pixelH_) {
        Prepare();
        return true;
    }
    if (!partial_) {
        try {
            // Kept until the last band, so that the file is read once and all bands are cut from
            // the same text.
            partialSource_ = ReadComposedSvg(path_);
        } catch (const AssetError&) {
            return true;  // drawn as nothing, as a picture that will not rasterise
        }
        partial_ = SDL_CreateRGBSurfaceWithFormat(0, pixelW_, pixelH_, 32, SDL_PIXELFORMAT_ARGB8888);
        partialRows_ = 0;
        if (!partial_) {
            ForgetPartial();
            Prepare();
            return true;
        }
    }
    // SDL_image scales by the width alone when given no height: every band has the same scale.
    const double unitsPerPixel = double(size_.x) * kSvgUnitsPerWorldUnit / double(pixelW_);
    const int band = std::min(rows, pixelH_ - partialRows_);
    // Rows become SVG units: 2000 units over 1920 pixels is about 1.04 units a row, so a band from
    // row 85 starts near unit 88.5.
    auto text = SvgBand(partialSource_, partialRows_ * unitsPerPixel, band * unitsPerPixel);
    SDL_Surface* piece = nullptr;
    if (text) {
        SDL_RWops* rw = RWopsOver(*text);
        piece = IMG_LoadSizedSVG_RW(rw, pixelW_, 0);
        SDL_RWclose(rw);
    }
    if (!piece) {  // a root tag that cannot be cut: the whole picture at once
        ForgetPartial();
        Prepare();
        return true;
    }
    // Copies colour and alpha as they are; blending would mix translucent pixels with the target's
    // empty ones.
    SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
    // The piece's height follows from its width and may differ from the band by rounding, so only
    // rows that both have are copied.
    SDL_Rect from{0, 0, pixelW_, std::min(band, piece->h)};
    SDL_Rect to{0, partialRows_, pixelW_, from.h};
    SDL_BlitSurface(piece, &from, partial_, &to);
    SDL_FreeSurface(piece);
    partialRows_ += band;
    if (partialRows_ < pixelH_) return false;
    SDL_Surface* made = partial_;
    // Cleared before ForgetPartial, which would otherwise free the surface about to be handed to
    // Deliver.
    partial_ = nullptr;
    ForgetPartial();
    Deliver(made);
    return true;
}

void Sprite::ForgetPartial() {
    if (partial_) SDL_FreeSurface(partial_);
    partial_ = nullptr;
    partialRows_ = 0;
    partialSource_ = std::string();
}

void Sprite::UploadPrepared(SDL_Renderer* r, const std::shared_ptr<void>& owner, double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    for (;;) {
        std::shared_ptr<Sprite> next;
        {
            std::lock_guard<std::mutex> g(gPreparedLock);
            // The budget is checked before each sprite and not during one, so a single large
            // upload can overrun it. Whatever is left waits for the next call, oldest first.
            if (gPrepared.empty() || double(SDL_GetPerformanceCounter() - start) > budgetMs * ticksPerMs) return;
            next = gPrepared.front().lock();
            gPrepared.erase(gPrepared.begin());
        }
        if (!next) continue;
        bool upload;
        {
            std::lock_guard<std::mutex> g(next->lock_);
            // Cleared even when nothing is uploaded, so that a later Deliver can queue the sprite
            // again.
            next->queued_ = false;
            upload = next->surface_ && next->uses > 0;
        }
        // Called after the lock is released, because Texture takes lock_ itself.
        if (upload) next->Texture(r, owner);
    }
}

void Sprite::ReleaseIdle(uint64_t now) {
    std::erase_if(gWatched, [now](const std::weak_ptr<Sprite>& w) {
        auto sp = w.lock();
        if (!sp) return true;
        // Declared after sp, so it unlocks before sp lets go: if sp is the last reference, the
        // mutex is no longer held when the sprite is destroyed.
        std::lock_guard<std::mutex> g(sp->lock_);
        if (!sp->packed_) {  // dropped meanwhile
            sp->watched_ = false;
            return true;
        }
        // Last drawn at tick 10000, a texture goes at 13000. Written as a sum because the unsigned
        // now - kIdleMs would wrap in the first three seconds.
        if (now < sp->lastDrawn_ + kIdleMs) return false;
        for (auto& t : sp->textures_)
            if (!t.owner.expired() && t.texture) SDL_DestroyTexture(t.texture);
        sp->textures_.clear();
        sp->watched_ = false;
        return true;
    });
}

void Sprite::Drop() {
    if (!FromFile()) return;
    std::lock_guard<std::mutex> g(lock_);
    // Checked under the lock, so a sprite that is in use again keeps everything. Entries in
    // gPrepared and gWatched are left behind; UploadPrepared and ReleaseIdle discard them when
    // they find no pixels.
    if (uses > 0) return;
    packed_.reset();
    ForgetPartial();
    for (auto& t : textures_)
        if (!t.owner.expired() && t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Texture* Sprite::Find(SDL_Renderer* r, const std::shared_ptr<void>& owner, bool silhouette) const {
    // Two owners match when neither orders before the other, meaning they share a control block.
    // The renderer pointer alone is not enough: a new renderer may get the address of a destroyed
    // one.
    for (auto& t : textures_)
        if (t.renderer == r && t.silhouette == silhouette && !t.owner.owner_before(owner) &&
            !owner.owner_before(t.owner))
            return t.texture;
    return nullptr;
}

// Band by band: the picture never exists unpacked beside its texture.
SDL_Texture* Sprite::FromPacked(SDL_Renderer* r) const {
    const int w = packed_->Width(), h = packed_->Height();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    packed_->UnpackInBands(kBandRows, [&](int y, int rows, const uint32_t* pixels) {
        SDL_Rect band{0, y, w, rows};
        SDL_UpdateTexture(t, &band, pixels, w * int(sizeof(uint32_t)));
    });
    return t;
}

void Sprite::Watch() const {
    // Only textures that packed pixels can restore are worth releasing when idle, and watched_
    // prevents a second entry.
    if (!packed_ || watched_) return;
    watched_ = true;
    gWatched.push_back(std::const_pointer_cast<Sprite>(shared_from_this()));
}

SDL_Texture* Sprite::Texture(SDL_Renderer* r, const std::shared_ptr<void>& owner) const {
    if (!r) return nullptr;
    std::lock_guard<std::mutex> g(lock_);
    // Stamped before the lookup, so that a draw with an existing texture also puts off
    // ReleaseIdle.
    lastDrawn_ = SDL_GetTicks64();
    if (SDL_Texture* t = Find(r, owner, false)) return t;
    std::erase_if(textures_, [](const Tex& t) { return t.owner.expired(); });
    Watch();
    // Unpacked pixels are used first if they exist. If the banded upload fails, Pixels below
    // unpacks the whole picture for a second try.
    SDL_Texture* t = surface_ || !packed_ ? nullptr : FromPacked(r);
    if (!t) {
        SDL_Surface* pixels = Pixels();
        if (!pixels) return nullptr;
        t = SDL_CreateTextureFromSurface(r, pixels);
    }
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Scaled sprites (a roach at 0.8) filter smoothly instead of dropping pixels.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.push_back({owner, r, t, false});
    // The texture holds the picture now; a file's pixels can be made again if ever needed.
    if (FromFile()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return t;
}

SDL_Texture* Sprite::Silhouette(SDL_Renderer* r, const std::shared_ptr<void>& owner) const {
    if (!r) return nullptr;
    std::lock_guard<std::mutex> g(lock_);
    lastDrawn_ = SDL_GetTicks64();
    if (SDL_Texture* t = Find(r, owner, true)) return t;
    Watch();
    SDL_Surface* pixels = Pixels();
    if (!pixels) return nullptr;
    // A copy, because surface_ must keep its colours for the normal texture.
    SDL_Surface* white = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pixels are freed only if the normal texture already exists; otherwise they stay for the
    // Texture call that will need them. This must follow the copy above, since pixels is the same
    // surface.
    if (FromFile() && Find(r, owner, false)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (!white) return nullptr;
    SDL_LockSurface(white);
    for (int y = 0; y < white->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch);
        // Sets the three colour bytes and leaves alpha in the top byte: 0x80102030 becomes
        // 0x80FFFFFF.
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
