// The PIN's stored form on any text: decoding is strict, so a text it accepts is exactly what
// encoding the decoded numbers gives back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "game_flow/int_array_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Engine engine{{.echoLog = false}};
    engine.ClearLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto values = int_array::Decode(text, "PIN");
    if (values && int_array::Encode(*values) != text) {
        std::fprintf(stderr, "PIN fuzz: an accepted text that does not encode back the same\n");
        std::abort();
    }
    if (!values && engine.LogLines().size() != 1) {
        std::fprintf(stderr, "PIN fuzz: a rejected text logged %zu lines, not one\n", engine.LogLines().size());
        std::abort();
    }
    return 0;
}
