/*
 * Reads the back buffer into memory as tightly packed RGB and has libpng write it out, so it must
 * run after drawing and before the buffers are swapped.
 */
#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

void WriteScreenshot(const std::filesystem::path& file, int width, int height) {
    constexpr int CHANNELS = 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                      CHANNELS);
    glReadBuffer(GL_BACK);
    // Rows are padded to 4 bytes by default: at width 5 a row of 15 bytes would take 16 and run
    // past the buffer. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // OpenGL's rows run bottom up: a negative stride writes them top down.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), -width * CHANNELS, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + reason);
    }
}
