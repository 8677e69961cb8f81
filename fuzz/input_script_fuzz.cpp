// The --input script parser on any text: it parses, or throws one InputScriptError naming the file
// and line; parsed events are in time order with finite, non-negative times.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        eng::InputScript script = eng::InputScript::Parse(text, "fuzz.txt");
        double last = 0;
        for (auto& ev : script.Events()) {
            if (!std::isfinite(ev.time) || ev.time < last) {
                std::fprintf(stderr, "input script fuzz: event times out of order or not finite\n");
                std::abort();
            }
            last = ev.time;
        }
    } catch (const eng::InputScriptError& e) {
        if (std::string_view(e.what()).rfind("fuzz.txt:", 0) != 0) {
            std::fprintf(stderr, "input script fuzz: an error that does not name the file: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
