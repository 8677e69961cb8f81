// The settings store on any file: it never crashes, and what it keeps reads back the same. Read the
// bytes as a save, set a value of each kind, flush, read again: both stores must agree, and a
// second flush must write the very same text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/utf8.h"
#include "engine/settings/settings.h"
#include "fuzz/fuzz_folder.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
    // Memory-backed where there is one: every flush syncs, and a disk would make runs few.
    static const fuzz::ScratchFolder dir(fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(),
                                         "dd-fuzz-settings");
    return dir.Path();
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings fuzz: %s\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Engine engine{{.echoLog = false}};
    engine.ClearLog();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
    const std::string path = (Folder() / "settings.json").string();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    // The last bytes name the values set, so that keys and text from the input are tried too.
    const size_t cut = size / 2;
    std::string key = bytes.substr(cut, 16), text = bytes.substr(cut + 16 <= size ? cut + 16 : size);
    int i = 0;
    float f = 0;
    if (size >= 8) {
        std::memcpy(&i, data, 4);
        std::memcpy(&f, data + 4, 4);
    }
    {
        eng::Settings a(engine, path);
        a.SetInt("FuzzInt" + key, i);
        a.SetFloat("FuzzFloat" + key, f);
        a.SetString("FuzzString" + key, text);
        Check(a.Flush(), "the first flush failed");
    }
    const std::string first = Slurp(path);
    eng::Settings b(engine, path);
    Check(b.GetInt("FuzzInt" + key, i + 1) == i || !eng::IsUtf8(key), "the int did not read back");
    if (std::isfinite(f) && eng::IsUtf8(key))
        Check(b.GetFloat("FuzzFloat" + key) == f, "the float did not read back");
    if (eng::IsUtf8(text) && eng::IsUtf8(key)) Check(b.GetString("FuzzString" + key) == text, "the string did not read back");
    // Touch a value and put it back, so that b writes what it read.
    b.SetInt("FuzzInt" + key, i + 1);
    b.SetInt("FuzzInt" + key, i);
    Check(b.Flush(), "the second flush failed");
    Check(Slurp(path) == first, "the second flush wrote other text than the first");
    return 0;
}
