#include "engine/platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace {

#if defined(__GLIBC__)
// Pictures, pixel buffers and textures are big blocks that come and go with the scenes. glibc
// raises its threshold for giving a block its own mapping each time such a block is freed, so the
// next ones come from the heap, whose freed space is seldom given back: the process would keep
// the peak of every scene change. A fixed threshold returns each big block when it is freed.
constexpr int kOwnMappingBytes = 128 * 1024;
[[maybe_unused]] const bool kHeapTuned = mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes) == 1;
#endif

constexpr const char* kAppFolder = "dreary-days";
constexpr const char* kSettingsFile = "settings.json";

// A content folder, or its zip archive.
bool IsContent(const std::string& p) {
    std::error_code ec;
    return !p.empty() && (std::filesystem::is_directory(p, ec) || std::filesystem::is_regular_file(p, ec));
}

// An empty variable means "unset" to the XDG rules, but SDL would build "/dreary-days/" from it.
void ForgetIfEmpty(const char* name) {
    if (const char* v = std::getenv(name); v && !*v) unsetenv(name);
}

}  // namespace

Platform::~Platform() = default;

std::string UserDataDir() {
    ForgetIfEmpty("XDG_DATA_HOME");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without XDG_DATA_HOME SDL falls back to $HOME; an empty HOME would again mean the root.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!xdg && (!home || !*home)) return "";
#endif
    char* p = SDL_GetPrefPath("", kAppFolder);
    if (!p) return "";
    std::string dir = p;
    SDL_free(p);
    return dir;
}

std::string DefaultSettingsPath() {
    std::string dir = UserDataDir();
    return dir.empty() ? "" : dir + kSettingsFile;
}

std::string FindContentDir(const std::string& commandLineDir, const std::string& sourceTreeDir,
                           const std::string& installedDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (IsContent(sourceTreeDir)) return sourceTreeDir;
    if (IsContent(installedDir)) return installedDir;
    // An install moved to another prefix: content sits beside the program, in ../share.
    if (char* base = SDL_GetBasePath()) {
        std::string besideProgram = std::string(base) + "../share/dreary-days/content.zip";
        SDL_free(base);
        if (IsContent(besideProgram)) return besideProgram;
    }
    return installedDir;  // missing: loading fails with a message naming it
}

}  // namespace eng
