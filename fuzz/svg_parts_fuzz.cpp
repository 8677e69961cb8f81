// The part composer on any bytes, which are also every part they name (so that a picture can hold
// itself): a composed picture within the limit, or one clear error, never a crash or a hang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/fields.h"
#include "engine/render/svg_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::string out = eng::ComposeSvg(bytes, "art/a/b.svg", [&](const std::string&) { return bytes; });
        if (out.size() > eng::kMaxSvgComposedBytes) {
            std::fprintf(stderr, "svg parts fuzz: composed %zu bytes\n", out.size());
            std::abort();
        }
    } catch (const eng::AssetError& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) {
            std::fprintf(stderr, "svg parts fuzz: an error of more than one line\n");
            std::abort();
        }
    }
    return 0;
}
