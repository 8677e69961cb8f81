/*
 * Opens a font file through SDL_ttf at the pixel sizes asked for and caches the result for each
 * size. LoadAsset opens one size to prove that the file works, and AtSize opens others on demand
 * from the same path and shared bytes.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"

namespace eng {

namespace {

constexpr int kProbeSize = 16;

bool EnsureTtf() { return TTF_WasInit() || TTF_Init() == 0; }

}  // namespace

std::shared_ptr<Font> Font::LoadAsset(const std::string& fullPath) {
    if (!EnsureTtf()) throw AssetError(std::string("cannot start the font library: ") + TTF_GetError());
    auto f = std::shared_ptr<Font>(new Font());
    // The 1 hands the stream to SDL_ttf, which closes it.
    TTF_Font* probe = TTF_OpenFontRW(AssetReader::OpenStream(fullPath, f->bytes_), 1, kProbeSize);
    if (!probe) throw AssetError("cannot load font " + fullPath + ": " + TTF_GetError());
    f->path_ = fullPath;
    // The probe doubles as the cached font for its size.
    f->sizes_[kProbeSize] = probe;
    return f;
}

Font::~Font() {
    // Once the library has shut down, its fonts can no longer be closed.
    if (!TTF_WasInit()) return;
    for (auto& [size, font] : sizes_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Font::AtSize(int pixels) const {
    pixels = std::max(1, pixels);
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = nullptr;
    try {
        if (EnsureTtf()) f = TTF_OpenFontRW(AssetReader::OpenStream(path_, bytes_), 1, pixels);
    } catch (const AssetError&) {
        // Gone since it loaded: text in it is not drawn, as for a size that will not open.
    }
    // A failure is cached as null too, so a size that will not open is not tried again on each
    // call.
    sizes_[pixels] = f;
    return f;
}

}  // namespace eng
