#pragma once

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Log;
}

// A label drawn into a texture, the first row at the top.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Labels as textures, made with SDL2_ttf from a font of the system and kept while they are shown:
// a label that changes every frame (a counter) makes a texture a frame and frees the old one.
class TextCache {
  public:
    // Without a font, says so once in the log and draws no text.
    explicit TextCache(engine::Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null without a font or for a label with nothing to show. `pixelSize` is the line height asked.
    const TextTexture* Get(const std::vector<engine::TextRun>& runs, int pixelSize,
                           engine::Text::Alignment alignment);
    // Frees the textures not asked for since the last call.
    void EndFrame();

  private:
    struct Entry {
        TextTexture texture;
        bool used = true;
    };

    TTF_Font* Font(int pixelSize);
    static std::string Key(const std::vector<engine::TextRun>& runs, int pixelSize,
                           engine::Text::Alignment alignment);
    TextTexture Make(const std::vector<engine::TextRun>& runs, TTF_Font& font,
                     engine::Text::Alignment alignment) const;

    std::string _fontPath;
    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::string, Entry> _entries;
};
