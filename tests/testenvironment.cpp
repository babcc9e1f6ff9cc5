// Every test runs headless: SDL's dummy video and audio drivers, unless the
// caller chose others. (The offscreen video driver leaks inside its GL
// libraries, which LeakSanitizer reports.)
#include <cstdlib>

namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
