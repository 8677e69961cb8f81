// TextBlock: a laid-out, rasterised piece of text shared by the screen-space Text and the world
// TextMesh. Words wrap at spaces to fit a width ("\n" breaks a line); lines align left, centre or
// right. The picture is white, tinted when drawn, and remade only when its inputs change.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/render_types.h"

namespace eng {

class TextBlock {
public:
    TextBlock() = default;
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // Lays the text out (cheap when nothing changed). wrapWidth <= 0: no wrapping.
    void Layout(const std::string& text, const std::shared_ptr<Font>& font, int pixelSize, float wrapWidth,
                TextAlignment alignment);
    // The lines after wrapping, and the laid-out size in pixels (height: lines x line skip).
    const std::vector<std::string>& Lines() const { return lines_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    // The rasterised block for this renderer (null for empty text or no font). The block fills
    // the texture's upper left TextureWidth() x TextureHeight() pixels, TextureFraction() of it:
    // text that changes (typing) is written into the same texture while it fits.
    SDL_Texture* Texture(SDL_Renderer* r, const std::shared_ptr<void>& owner);
    int TextureWidth() const { return texW_; }
    int TextureHeight() const { return texH_; }
    Vec2 TextureFraction() const;

private:
    void Rasterise(SDL_Renderer* r);
    bool Upload(SDL_Renderer* r, SDL_Surface* block);
    void FreeTexture();
    void FreeLines();

    std::string text_;
    std::shared_ptr<Font> font_;
    int pixelSize_ = 0;
    float wrapWidth_ = -1;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool laidOut_ = false;
    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    float width_ = 0, height_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* texRenderer_ = nullptr;
    std::weak_ptr<void> texOwner_;
    bool texDirty_ = true;
    int texW_ = 0, texH_ = 0;
    int capW_ = 0, capH_ = 0;  // the texture's own size
    // Each line as last rasterised: while a line types, the lines above it are not drawn again.
    std::vector<std::pair<std::string, SDL_Surface*>> lineSurfaces_;
};

}  // namespace eng
