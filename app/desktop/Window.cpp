#include "app/desktop/Window.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int SMOOTHING_SAMPLES = 4;

[[noreturn]] void Fail(const std::string& step) {
    std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open the game's window: " + step + ": " + error +
                             " (no display? tycoon --headless runs without one)");
}

// SDL falls back to drivers that draw nowhere when there is no display; a player nobody can see is
// of no use unless such a driver was asked for by name.
bool DrawsNowhere() {
    std::string driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

} // namespace

Window::Window(int width, int height, bool fullscreen) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("no video");
    }
    if (DrawsNowhere()) {
        SDL_SetError("only the \"%s\" video driver, which shows nothing", SDL_GetCurrentVideoDriver());
        Fail("no display");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Smooth edges where the driver offers them, plain ones otherwise.
    if (!Open(width, height, flags, SMOOTHING_SAMPLES) && !Open(width, height, flags, 0)) {
        Fail(_failedStep);
    }
    // The frame loop keeps its own pace; waiting for the display as well would halve it at times.
    SDL_GL_SetSwapInterval(0);
}

bool Window::Open(int width, int height, Uint32 flags, int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    _window =
        SDL_CreateWindow("tycoon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        _failedStep = "no window";
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _failedStep = "no OpenGL 3.3 core context";
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    return true;
}

Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

engine::Vector2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vector2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}
