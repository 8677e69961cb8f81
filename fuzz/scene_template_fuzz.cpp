// A scene template from any bytes, loaded by the real loader against the shipped content (every
// component type registered, placed templates and art found): it loads, or throws one
// ContentError line naming the file; never a crash, a hang or an unbounded allocation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_folder.h"

namespace {
namespace fs = std::filesystem;

// A content folder whose shipped parts are links to the real ones, with room for the fuzzed file.
const fs::path& Folder() {
    static const fuzz::ScratchFolder dir(fs::temp_directory_path(), "dd-fuzz-content", [](const fs::path& d) {
        for (auto& e : fs::directory_iterator(DD_CONTENT_DIR)) fs::create_symlink(e.path(), d / e.path().filename());
    });
    return dir.Path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Engine engine{{.echoLog = false}};
    static eng::Content& content = engine.AddModule<eng::Content>(Folder().string());
    static uint64_t run = 0;
    engine.ClearLog();
    // A new name each run: a template that loaded stays in the cache under its own.
    const std::string rel = "fuzz" + std::to_string(run++) + ".json";
    const fs::path file = Folder() / rel;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try {
        content.Load(rel);
    } catch (const eng::ContentError& e) {
        std::string line = e.what();
        if (line.rfind("content error: ", 0) != 0 || line.find('\n') != std::string::npos) {
            std::fprintf(stderr, "scene template fuzz: not one content error line: %s\n", line.c_str());
            std::abort();
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
    return 0;
}
