#include "engine/content/asset_reader.h"

#include <SDL.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/content/fields.h"

namespace eng {
namespace {

// An archive handle reads one entry at a time: each archive reads under its own lock. Its entries
// are indexed once at mount, so that a lookup does not walk the central directory.
struct Archive {
    unzFile zip = nullptr;
    struct Entry {
        unz64_file_pos at;
        ZPOS64_T size;
        bool encrypted;
    };
    std::unordered_map<std::string, Entry> entries;
    ZPOS64_T total = 0;  // uncompressed bytes of every entry, as the archive states them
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

// Shipped content unpacks to a few megabytes. An archive stating more than this in all (or more
// entries than this) is not ours, and reading its entries one by one would take the start with it.
constexpr ZPOS64_T kMaxArchiveBytes = ZPOS64_T(256) << 20;
constexpr size_t kMaxArchiveEntries = 100000;

// Not one of the zip reader's codes: the archive states more than content can be.
constexpr int kTooMuch = -1000;

std::string ZipMessage(int code) {
    switch (code) {
        case UNZ_ERRNO: return "a read error";
        case UNZ_PARAMERROR: return "a bad request";
        case UNZ_BADZIPFILE: return "not a zip archive, or a damaged one";
        case UNZ_INTERNALERROR: return "an internal error of the zip reader";
        case UNZ_CRCERROR: return "checksum mismatch (a damaged entry)";
        case kTooMuch:
            return "its entries hold more than " + std::to_string(kMaxArchiveBytes >> 20) +
                   " MB uncompressed, or more than " + std::to_string(kMaxArchiveEntries) + " entries";
        default: return "zip error " + std::to_string(code);
    }
}

// The archive file itself is read through SDL_RWops, as every other file: on a phone it lies in
// the package's assets.
voidpf ZCALLBACK RwOpen(voidpf, const void* path, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return SDL_RWFromFile(static_cast<const char*>(path), "rb");
}
uLong ZCALLBACK RwRead(voidpf, voidpf rw, void* buf, uLong size) {
    return uLong(SDL_RWread(static_cast<SDL_RWops*>(rw), buf, 1, size));
}
uLong ZCALLBACK RwWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK RwTell(voidpf, voidpf rw) {
    Sint64 at = SDL_RWtell(static_cast<SDL_RWops*>(rw));
    return at < 0 ? ZPOS64_T(-1) : ZPOS64_T(at);
}
long ZCALLBACK RwSeek(voidpf, voidpf rw, ZPOS64_T offset, int origin) {
    int whence = origin == ZLIB_FILEFUNC_SEEK_CUR ? RW_SEEK_CUR : origin == ZLIB_FILEFUNC_SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    if (offset > ZPOS64_T(INT64_MAX)) return -1;
    return SDL_RWseek(static_cast<SDL_RWops*>(rw), Sint64(offset), whence) < 0 ? -1 : 0;
}
int ZCALLBACK RwClose(voidpf, voidpf rw) { return SDL_RWclose(static_cast<SDL_RWops*>(rw)); }
int ZCALLBACK RwError(voidpf, voidpf) { return 0; }

unzFile OpenZip(const std::string& path) {
    zlib_filefunc64_def io{RwOpen, RwRead, RwWrite, RwTell, RwSeek, RwClose, RwError, nullptr};
    return unzOpen2_64(path.c_str(), &io);
}

// Every entry's place, size and whether it is encrypted (which is not read), by name.
int IndexEntries(Archive& a) {
    for (int r = unzGoToFirstFile(a.zip); r != UNZ_END_OF_LIST_OF_FILE; r = unzGoToNextFile(a.zip)) {
        if (r != UNZ_OK) return r;
        unz_file_info64 info;
        char name[1024];
        r = unzGetCurrentFileInfo64(a.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        if (r != UNZ_OK) return r;
        Archive::Entry e{};
        if ((r = unzGetFilePos64(a.zip, &e.at)) != UNZ_OK) return r;
        e.size = info.uncompressed_size;
        e.encrypted = info.flag & 1;
        // A name too long for the buffer is cut short: it cannot be a content path anyway.
        if (info.size_filename < sizeof name) a.entries.emplace(std::string(name, info.size_filename), e);
        a.total += std::min(e.size, kMaxArchiveBytes + 1);
        if (a.total > kMaxArchiveBytes || a.entries.size() > kMaxArchiveEntries) return kTooMuch;
    }
    return UNZ_OK;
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
    if (entry.back() == '/') throw AssetError("cannot read " + path + ": a folder, not a file");
    auto it = a.entries.find(entry);
    if (it == a.entries.end()) throw AssetError("cannot read " + path + ": no such entry in the archive");
    const Archive::Entry& e = it->second;
    if (e.encrypted) throw AssetError("cannot read " + path + ": the entry is encrypted");
    // The size an archive states is not trusted with an allocation of its own.
    if (e.size > ZPOS64_T(kMaxAssetBytes)) TooLarge(path);
    int r = unzGoToFilePos64(a.zip, &e.at);
    if (r == UNZ_OK) r = unzOpenCurrentFile(a.zip);
    if (r != UNZ_OK) throw AssetError("cannot read " + path + ": " + ZipMessage(r));
    std::string bytes(size_t(e.size), '\0');
    int got = 0;
    size_t done = 0;
    while (done < bytes.size() && (got = unzReadCurrentFile(a.zip, bytes.data() + done, unsigned(std::min<size_t>(bytes.size() - done, 1 << 20)))) > 0)
        done += size_t(got);
    // The checksum is verified on closing an entry read to its end: a corrupt archive fails here.
    int closed = unzCloseCurrentFile(a.zip);
    if (got < 0) throw AssetError("cannot read " + path + ": " + ZipMessage(got));
    if (done != bytes.size()) throw AssetError("cannot read " + path + ": entry shorter than its size");
    if (closed != UNZ_OK) throw AssetError("cannot read " + path + ": " + ZipMessage(closed));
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
        return archive->zip && entry.back() != '/' && archive->entries.count(entry) > 0;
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
        auto archive = std::make_shared<Archive>();
        archive->zip = OpenZip(path_);
        int r = archive->zip ? IndexEntries(*archive) : UNZ_BADZIPFILE;
        if (r != UNZ_OK) {
            if (archive->zip) unzClose(archive->zip);
            Mounts().erase(path_);
            throw AssetError("cannot open the content archive " + path_ + ": " + ZipMessage(r));
        }
        slot = std::move(archive);
    }
    ++slot->mounts;
}

AssetReader::Mount::~Mount() {
    std::lock_guard<std::mutex> g(gMountsLock);
    auto it = Mounts().find(path_);
    if (it == Mounts().end() || --it->second->mounts > 0) return;
    {
        std::lock_guard<std::mutex> a(it->second->lock);
        unzClose(it->second->zip);
        it->second->zip = nullptr;
    }
    Mounts().erase(it);
}

SDL_RWops* RWopsOver(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), int(bytes.size())); }

}  // namespace eng
