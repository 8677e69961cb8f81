// The content archive reader on any bytes: mounting and reading either work or throw an AssetError
// naming the path; a read that works is of an entry that exists, and gives no more than the limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One file per fuzzing process, gone when it ends.
    static const struct Scratch {
        std::string path = "/tmp/dd_archive_fuzz_" + std::to_string(getpid()) + ".zip";
        ~Scratch() { std::remove(path.c_str()); }
    } scratch;
    const std::string& path = scratch.path;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    try {
        eng::AssetReader::Mount mount(path);
        for (const char* entry : {"root.json", "templates/item.json", "templates/", "art/a.svg", "missing"}) {
            const std::string full = path + "/" + entry;
            const bool exists = eng::AssetReader::Exists(full);
            try {
                std::string bytes = eng::AssetReader::Read(full);
                if (!exists || bytes.size() > (size_t(64) << 20)) {
                    std::fprintf(stderr, "archive fuzz: read %s (%zu bytes) that Exists denies\n", entry, bytes.size());
                    std::abort();
                }
            } catch (const eng::AssetError& e) {
                if (std::string(e.what()).find(full) == std::string::npos) {
                    std::fprintf(stderr, "archive fuzz: an error that does not name the path: %s\n", e.what());
                    std::abort();
                }
            }
        }
    } catch (const eng::AssetError&) {
        // Not an archive we can read: refused at mount.
    }
    return 0;
}
