// The SVG size reader on any bytes: a size within the limit, or a reason, never both or neither;
// and the cost check, which never fails but in one line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/svg_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::SvgSize s = eng::ReadSvgSize(std::string_view(reinterpret_cast<const char*>(data), size));
    bool sized = s.width >= 1 && s.width <= eng::kMaxSvgUnits && s.height >= 1 && s.height <= eng::kMaxSvgUnits;
    if (sized == !s.error.empty() || (!sized && (s.width != 0 || s.height != 0))) {
        std::fprintf(stderr, "svg size fuzz: %d x %d with error \"%s\"\n", s.width, s.height, s.error.c_str());
        std::abort();
    }
    // What the picture would cost: nothing, or one line saying why it is too much.
    std::string cost = eng::SvgCostError(std::string_view(reinterpret_cast<const char*>(data), size));
    if (cost.find('\n') != std::string::npos) {
        std::fprintf(stderr, "svg size fuzz: the cost error is not one line: %s\n", cost.c_str());
        std::abort();
    }
    return 0;
}
