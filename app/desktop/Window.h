#pragma once

#include "engine/core/Math.h"

#include <SDL2/SDL.h>

// The game's window with an OpenGL 3.3 core context made current on it. Without a display or a
// driver that offers such a context the constructor throws, saying which step failed.
class Window {
  public:
    Window(int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window coordinates, the space of mouse events.
    engine::Vector2 Size() const;
    // In pixels, the space of drawing and of screenshots.
    engine::Vector2 DrawableSize() const;
    void Present() { SDL_GL_SwapWindow(_window); }

  private:
    // False, with the step that failed, when the window or its context cannot be had.
    bool Open(int width, int height, Uint32 flags, int samples);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    const char* _failedStep = "";
};
