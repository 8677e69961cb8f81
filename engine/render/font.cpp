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
    auto bytes = std::make_shared<const std::string>(AssetReader::Read(fullPath));
    TTF_Font* probe = TTF_OpenFontRW(RWopsOver(*bytes), 1, kProbeSize);
    if (!probe) throw AssetError("cannot load font " + fullPath + ": " + TTF_GetError());
    auto f = std::shared_ptr<Font>(new Font());
    f->path_ = fullPath;
    f->bytes_ = std::move(bytes);
    f->sizes_[kProbeSize] = probe;
    return f;
}

Font::~Font() {
    if (!TTF_WasInit()) return;
    for (auto& [size, font] : sizes_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Font::AtSize(int pixels) const {
    pixels = std::max(1, pixels);
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = EnsureTtf() ? TTF_OpenFontRW(RWopsOver(*bytes_), 1, pixels) : nullptr;
    sizes_[pixels] = f;
    return f;
}

}  // namespace eng
