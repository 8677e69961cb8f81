// Whether this build can start threads. The browser build has none: a page may share memory with
// workers only when its host sends cross-origin isolation headers, and the game must run from any
// static host. Work that would go to a thread is then done in slices between frames.
#pragma once

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace eng
