// The one way the engine reads a content file (templates, art, sounds, fonts, materials).
//
// A path names either a file (read through SDL_RWops, so a relative path on Android reads the
// package's assets) or an entry of a mounted zip archive: with "build/content.zip" mounted,
// "build/content.zip/art/door.svg" is the entry "art/door.svg". Paths keep that one form in error
// messages either way. Safe to call from any thread. Archives are read with zlib's minizip, the
// archive file itself through SDL_RWops too: it needs nothing beyond zlib, which the game loads
// anyway (a zip library with encryption would bring a crypto library into every start).
#pragma once
#include <memory>
#include <string>

struct SDL_RWops;

namespace eng {

class AssetReader {
public:
    // The whole file. Throws AssetError naming the path when it is missing, not a file or unreadable.
    static std::string Read(const std::string& path);
    // The file as a seekable stream, for decoders that read parts of it as they need them (fonts):
    // a plain file is read from where it lies; an archive entry is read whole into keep, which must
    // outlive the stream (pass the same keep again to open it once more without reading). Throws
    // AssetError as Read does.
    static SDL_RWops* OpenStream(const std::string& path, std::shared_ptr<const std::string>& keep);
    // Whether Read would find a file there (not a folder).
    static bool Exists(const std::string& path);
    // Whether path is a zip archive file (rather than a folder); used to tell `--content` forms apart.
    static bool IsArchive(const std::string& path);

    // Keeps an archive mounted at its own path while alive: paths under it read its entries. Mounting
    // the same archive twice shares one open handle. Throws AssetError when it is not a readable zip.
    class Mount {
    public:
        explicit Mount(const std::string& archivePath);
        ~Mount();
        Mount(const Mount&) = delete;
        Mount& operator=(const Mount&) = delete;

    private:
        std::string path_;
    };
};

// Bytes read once and kept alive for as long as a decoder (a font at several sizes) reads them.
using AssetBytes = std::shared_ptr<const std::string>;

// A read-only SDL_RWops over bytes in memory; the bytes must outlive it.
SDL_RWops* RWopsOver(const std::string& bytes);

}  // namespace eng
