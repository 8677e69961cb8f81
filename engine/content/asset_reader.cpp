#include "engine/content/asset_reader.h"

#include <SDL.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/content/fields.h"

namespace eng {
namespace {

// A zip handle is not safe for two threads at once: each archive reads under its own lock.
struct Archive {
    zip_t* zip = nullptr;
    int mounts = 0;
    std::mutex lock;
};

std::mutex gMountsLock;
std::map<std::string, std::shared_ptr<Archive>>& Mounts() {
    // Never destroyed: a worker that finishes a picture as the process exits may still read.
    static auto* m = new std::map<std::string, std::shared_ptr<Archive>>;
    return *m;
}

// The mounted archive path is under, and the entry name inside it.
std::shared_ptr<Archive> FindArchive(const std::string& path, std::string& entry) {
    std::lock_guard<std::mutex> g(gMountsLock);
    for (auto& [root, archive] : Mounts())
        if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/') {
            entry = path.substr(root.size() + 1);
            return archive;
        }
    return nullptr;
}

std::string ZipMessage(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

// Shipped files are at most a few hundred kilobytes; a file past this is not content, and reading
// it whole would cost its size in memory.
constexpr Sint64 kMaxAssetBytes = Sint64(64) << 20;

[[noreturn]] void TooLarge(const std::string& path) {
    throw AssetError("cannot read " + path + ": larger than " + std::to_string(kMaxAssetBytes >> 20) + " MB");
}

std::string ReadEntry(Archive& a, const std::string& path, const std::string& entry) {
    std::lock_guard<std::mutex> g(a.lock);
    if (!a.zip) throw AssetError("cannot read " + path + ": its archive is no longer mounted");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(a.zip, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw AssetError("cannot read " + path + ": no such entry in the archive");
    if (entry.back() == '/') throw AssetError("cannot read " + path + ": a folder, not a file");
    // The size an archive states is not trusted with an allocation of its own.
    if (st.size > zip_uint64_t(kMaxAssetBytes)) TooLarge(path);
    zip_file_t* f = zip_fopen(a.zip, entry.c_str(), 0);
    if (!f) throw AssetError("cannot read " + path + ": " + zip_strerror(a.zip));
    std::string bytes(size_t(st.size), '\0');
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), bytes.size());
    // The checksum is verified once a read meets the end of the entry: a corrupt archive fails here.
    char past = 0;
    if (got == zip_int64_t(bytes.size()) && zip_fread(f, &past, 1) != 0) got = -1;
    std::string why = got < 0 ? zip_file_strerror(f) : "";
    zip_fclose(f);
    if (got != zip_int64_t(bytes.size()))
        throw AssetError("cannot read " + path + ": " + (why.empty() ? "entry shorter than its size" : why));
    return bytes;
}

// Why path cannot be read as a file, or null when it is a regular file or absent. Checked before
// opening: a FIFO would block the game for ever, and a device may act on being opened.
const char* NotAFile(const std::string& path) {
    std::error_code ec;
    auto type = std::filesystem::status(path, ec).type();
    if (ec || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular)
        return nullptr;
    return type == std::filesystem::file_type::directory ? "a folder, not a file"
                                                          : "not a regular file (a FIFO, device or socket)";
}

// A plain file opened for reading, refused when it is no file or over the limit.
SDL_RWops* OpenPlainFile(const std::string& path) {
    if (const char* why = NotAFile(path)) throw AssetError("cannot read " + path + ": " + why);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw AssetError("cannot read " + path + ": " + SDL_GetError());
    if (SDL_RWsize(rw) > kMaxAssetBytes) {
        SDL_RWclose(rw);
        TooLarge(path);
    }
    return rw;
}

std::string ReadPlainFile(const std::string& path) {
    SDL_RWops* rw = OpenPlainFile(path);
    std::string bytes;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(size_t(size));
    char chunk[65536];
    for (;;) {
        size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        bytes.append(chunk, n);
        if (Sint64(bytes.size()) > kMaxAssetBytes) {
            SDL_RWclose(rw);
            TooLarge(path);
        }
    }
    SDL_RWclose(rw);
    return bytes;
}

}  // namespace

std::string AssetReader::Read(const std::string& path) {
    std::string entry;
    if (auto archive = FindArchive(path, entry)) return ReadEntry(*archive, path, entry);
    return ReadPlainFile(path);
}

SDL_RWops* AssetReader::OpenStream(const std::string& path, std::shared_ptr<const std::string>& keep) {
    if (keep) return RWopsOver(*keep);
    std::string entry;
    if (auto archive = FindArchive(path, entry)) {
        keep = std::make_shared<const std::string>(ReadEntry(*archive, path, entry));
        return RWopsOver(*keep);
    }
    return OpenPlainFile(path);
}

bool AssetReader::Exists(const std::string& path) {
    std::string entry;
    if (auto archive = FindArchive(path, entry)) {
        std::lock_guard<std::mutex> g(archive->lock);
        return archive->zip && entry.back() != '/' && zip_name_locate(archive->zip, entry.c_str(), 0) >= 0;
    }
    if (NotAFile(path)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

bool AssetReader::IsArchive(const std::string& path) {
    if (path.empty() || NotAFile(path)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    char magic[4] = {};
    bool zip = SDL_RWread(rw, magic, 1, 4) == 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
    SDL_RWclose(rw);
    return zip;
}

AssetReader::Mount::Mount(const std::string& archivePath) : path_(archivePath) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    std::lock_guard<std::mutex> g(gMountsLock);
    auto& slot = Mounts()[path_];
    if (!slot) {
        int err = 0;
        zip_t* z = zip_open(path_.c_str(), ZIP_RDONLY, &err);
        if (!z) {
            Mounts().erase(path_);
            throw AssetError("cannot open the content archive " + path_ + ": " + ZipMessage(err));
        }
        slot = std::make_shared<Archive>();
        slot->zip = z;
    }
    ++slot->mounts;
}

AssetReader::Mount::~Mount() {
    std::lock_guard<std::mutex> g(gMountsLock);
    auto it = Mounts().find(path_);
    if (it == Mounts().end() || --it->second->mounts > 0) return;
    {
        std::lock_guard<std::mutex> a(it->second->lock);
        zip_discard(it->second->zip);
        it->second->zip = nullptr;
    }
    Mounts().erase(it);
}

SDL_RWops* RWopsOver(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), int(bytes.size())); }

}  // namespace eng
