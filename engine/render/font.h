// Font: a TrueType file, opened lazily at each pixel size that text asks for.
#pragma once
#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace eng {

class Font {
public:
    // Checks that the file opens as a font. Throws AssetError naming the file otherwise.
    static std::shared_ptr<Font> LoadAsset(const std::string& fullPath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // The font at this pixel size (at least 1), opened on first use; null if it cannot open.
    _TTF_Font* AtSize(int pixels) const;

private:
    Font() = default;
    std::string path_;
    // Each size streams the file as it needs it; an archive entry is read once and kept here.
    mutable std::shared_ptr<const std::string> bytes_;
    mutable std::map<int, _TTF_Font*> sizes_;
};

}  // namespace eng
