// A scene template from any bytes, loaded by the real loader against the shipped content (every
// component type registered, placed templates and art found): it loads, or throws one
// ContentError line naming the file; never a crash, a hang or an unbounded allocation. What loads
// is made, as a scene is, in the game's own modules on the headless platform, run for a few frames
// and destroyed: the counts and sizes it gives reach the code that builds from them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "fuzz/fuzz_folder.h"
#include "game_flow/game_setup.h"

namespace {
namespace fs = std::filesystem;

// Frames each copy runs before it goes: enough for its first frame and a physics step.
constexpr int kFrames = 3;

// A content folder whose shipped parts are links to the real ones, with room for the fuzzed file.
const fs::path& Folder() {
    static const fuzz::ScratchFolder dir(fs::temp_directory_path(), "dd-fuzz-content", [](const fs::path& d) {
        for (auto& e : fs::directory_iterator(DD_CONTENT_DIR)) fs::create_symlink(e.path(), d / e.path().filename());
    });
    return dir.Path();
}

struct Game {
    eng::Engine engine{{.echoLog = false}};
    std::unique_ptr<eng::Platform> platform;
    eng::Content* content = nullptr;
    Game() {
        platform = eng::Platform::CreateHeadless(engine);
        std::string error;
        if (!platform->Init(error)) {
            std::fprintf(stderr, "scene template fuzz: headless platform: %s\n", error.c_str());
            std::abort();
        }
        GameOptions options;
        // Never the player's own save: one beside the fuzzed files.
        options.settingsPath = (Folder() / "fuzz-settings.json").string();
        options.contentDir = Folder().string();
        content = &AddGameModules(engine, options);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    static uint64_t run = 0;
    eng::Engine& engine = game.engine;
    engine.ClearLog();
    // A new name each run: a template that loaded stays in the cache under its own.
    const std::string rel = "fuzz" + std::to_string(run++) + ".json";
    const fs::path file = Folder() / rel;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::shared_ptr<eng::Template> t;
    try {
        t = game.content->Load(rel);
    } catch (const eng::ContentError& e) {
        std::string line = e.what();
        if (line.rfind("content error: ", 0) != 0 || line.find('\n') != std::string::npos) {
            std::fprintf(stderr, "scene template fuzz: not one content error line: %s\n", line.c_str());
            std::abort();
        }
    }
    if (t) {
        t->Instantiate(nullptr);
        for (int i = 0; i < kFrames; ++i) engine.Step(1.0f / 60);
        // The copy goes, and whatever it made beside itself (roaches, pills) with it.
        for (auto& o : engine.Roots()) o->Destroy();
        engine.Step(1.0f / 60);
    }
    std::error_code ec;
    fs::remove(file, ec);
    return 0;
}
