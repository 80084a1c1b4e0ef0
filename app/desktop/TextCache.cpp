/*
 * Turns runs of coloured text into OpenGL textures and keeps them from frame to frame. Get looks a
 * text up by a key of all that shapes its picture; on a miss, Make cuts the runs into lines, draws
 * them onto one transparent canvas and uploads it. Get marks what it hands out as used, and
 * EndFrame drops what has not been asked for since its last call. Without a font or SDL2_ttf the
 * cache stays empty and Get returns null.
 */
#include "app/desktop/TextCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// Debian's fonts-dejavu-core.
constexpr const char* FONT_PATHS[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 200;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A stretch of one line. A piece without a surface is drawn as a square in `color`; `width` is how
// far it moves the pen on.
struct Piece {
    SurfacePtr surface{nullptr, SDL_FreeSurface};
    engine::Color color;
    int width = 0;
};

using Line = std::vector<Piece>;

Uint8 Byte(float channel) {
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<Uint8>(engine::Clamp01(channel) * 255.0f + 0.5f);
}

// An inline sprite has no picture here: a square of the run's colour keeps its place.
Piece SpritePiece(const engine::TextRun& run, TTF_Font& font) {
    Piece piece;
    piece.color = run.color;
    piece.width = TTF_FontHeight(&font);
    return piece;
}

Piece TextPiece(const std::string& text, engine::Color color, TTF_Font& font) {
    Piece piece;
    piece.color = color;
    SDL_Color fg{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    piece.surface.reset(TTF_RenderUTF8_Blended(&font, text.c_str(), fg));
    piece.width = piece.surface ? piece.surface->w : 0;
    return piece;
}

// The runs cut into lines at their line breaks.
std::vector<Line> Layout(const std::vector<engine::TextRun>& runs, TTF_Font& font) {
    // There is at least one line, and a run goes on in the line where the last one stopped.
    // "a\n\nb" gives three lines, the middle one without pieces but still taking up its height.
    std::vector<Line> lines(1);
    for (const engine::TextRun& run : runs) {
        if (run.IsSprite()) {
            lines.back().push_back(SpritePiece(run, font));
            continue;
        }
        std::size_t begin = 0;
        while (true) {
            std::size_t end = run.text.find('\n', begin);
            std::string part =
                run.text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            // An empty part gets no piece, as one without a surface would show up as a square.
            if (!part.empty()) {
                lines.back().push_back(TextPiece(part, run.color, font));
            }
            if (end == std::string::npos) {
                break;
            }
            lines.emplace_back();
            begin = end + 1;
        }
    }
    return lines;
}

int Width(const Line& line) {
    int width = 0;
    for (const Piece& piece : line) {
        width += piece.width;
    }
    return width;
}

void Blit(SDL_Surface& target, const Piece& piece, int x, int y, int lineHeight) {
    if (piece.surface) {
        SDL_Rect at{x, y, piece.surface->w, piece.surface->h};
        // Copies colour and alpha as they are. Blending onto the transparent canvas would multiply
        // the colour by its alpha here and again when the texture is drawn, leaving dark edges.
        SDL_SetSurfaceBlendMode(piece.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(piece.surface.get(), nullptr, &target, &at);
        return;
    }
    // The square is centred in its place: with a line height of 40 and a width of 38 the side is
    // 30, set in by 4 and down by 5.
    int side = lineHeight * 3 / 4;
    SDL_Rect square{x + (piece.width - side) / 2, y + (lineHeight - side) / 2, side, side};
    const engine::Color& c = piece.color;
    SDL_FillRect(&target, &square, SDL_MapRGBA(target.format, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)));
}

GLuint Upload(const SDL_Surface& surface) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter wants mipmaps, and there are none: without this the texture would be
    // incomplete and not sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so OpenGL is told their real length in pixels, at 4 bytes each. It is
    // set back to 0 below, or later uploads would be read with this length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface.w, surface.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface.pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return texture;
}

} // namespace

TextCache::TextCache(engine::Log& log) {
    auto found = std::find_if(std::begin(FONT_PATHS), std::end(FONT_PATHS),
                              [](const char* path) { return std::filesystem::exists(path); });
    if (found == std::end(FONT_PATHS)) {
        log.Warning("no font found (install fonts-dejavu-core): text is not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        log.Warning(std::string("SDL2_ttf does not start: text is not drawn: ") + TTF_GetError());
        return;
    }
    // Set last, once SDL2_ttf has started: a path that is not empty tells Font that it can open
    // fonts and the destructor that it has to call TTF_Quit.
    _fontPath = *found;
}

// Needs the OpenGL context to be current still, and closes the fonts before TTF_Quit ends the
// library they belong to.
TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) {
        glDeleteTextures(1, &entry.texture.texture);
    }
    for (auto& [size, font] : _fonts) {
        TTF_CloseFont(font);
    }
    if (!_fontPath.empty()) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (_fontPath.empty()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    auto it = _fonts.find(pixelSize);
    if (it == _fonts.end()) {
        // A font that does not open is remembered as null, so the file is not tried again for each
        // text.
        it = _fonts.emplace(pixelSize, TTF_OpenFont(_fontPath.c_str(), pixelSize)).first;
    }
    return it->second;
}

// Whatever changes the picture must be in the key, or two texts would share one texture. The
// separators keep runs apart, so "a" and "b" differ from "ab", and tell a sprite from a text of
// the same name. The size goes in as asked for, before Font clamps it.
std::string TextCache::Key(const std::vector<engine::TextRun>& runs, int pixelSize,
                           engine::Text::Alignment alignment) {
    std::string key = std::to_string(pixelSize) + "/" + std::to_string(static_cast<int>(alignment));
    for (const engine::TextRun& run : runs) {
        const engine::Color& c = run.color;
        key += "\x1f" + std::to_string(Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a)) +
               (run.IsSprite() ? "\x1e" : "\x1d") + run.text;
    }
    return key;
}

// The texture stays the cache's own: callers must not delete it, and should ask again each frame,
// since EndFrame may drop it.
const TextTexture* TextCache::Get(const std::vector<engine::TextRun>& runs, int pixelSize,
                                  engine::Text::Alignment alignment) {
    TTF_Font* font = Font(pixelSize);
    if (!font || runs.empty()) {
        return nullptr;
    }
    std::string key = Key(runs, pixelSize, alignment);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        it = _entries.emplace(std::move(key), Entry{Make(runs, *font, alignment)}).first;
    }
    it->second.used = true;
    // A text with nothing to show is kept with texture 0, so it is not laid out anew each time;
    // the caller gets null.
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

TextTexture TextCache::Make(const std::vector<engine::TextRun>& runs, TTF_Font& font,
                            engine::Text::Alignment alignment) const {
    std::vector<Line> lines = Layout(runs, font);
    int lineHeight = TTF_FontLineSkip(&font);
    int width = 0;
    for (const Line& line : lines) {
        width = std::max(width, Width(line));
    }
    if (width == 0) {
        return {};
    }
    int height = lineHeight * static_cast<int>(lines.size());
    // On a little-endian machine this format lies in memory as R, G, B, A, the order in which
    // Upload hands it to OpenGL.
    SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888),
                      SDL_FreeSurface};
    if (!canvas) {
        return {};
    }
    SDL_FillRect(canvas.get(), nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // What the line leaves free of the widest one. With 100 pixels and a line of 60 it starts
        // at 0, 20 or 40 for left, centre or right.
        int slack = width - Width(lines[i]);
        int x = alignment == engine::Text::Alignment::Left    ? 0
                : alignment == engine::Text::Alignment::Right ? slack
                                                              : slack / 2;
        for (const Piece& piece : lines[i]) {
            Blit(*canvas, piece, x, static_cast<int>(i) * lineHeight, lineHeight);
            x += piece.width;
        }
    }
    return {Upload(*canvas), width, height};
}

// Belongs after the frame's last Get, once a frame: a second call with no Get in between would
// empty the cache. Deleting texture 0, as blank texts have, does nothing in OpenGL.
void TextCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.texture.texture);
            it = _entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
