// Tells whether a picture shows anything: its size, how many colours it has and how much of it
// differs from its commonest colour. A blank or black window has one colour and nothing else.
// Points given as X,Y (fractions of the width and height from the top left) are printed with their
// colour, one line each: "X,Y: R G B".
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unordered_map>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: png_stats FILE.png [X,Y ...]\n";
        return 2;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::cerr << "png_stats: cannot read " << argv[1] << ": " << image.message << "\n";
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::cerr << "png_stats: cannot decode " << argv[1] << ": " << image.message << "\n";
        return 1;
    }
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        ++counts[std::uint32_t{pixels[i]} << 16 | std::uint32_t{pixels[i + 1]} << 8 | pixels[i + 2]];
    }
    std::size_t commonest = 0;
    for (const auto& [colour, count] : counts) {
        commonest = std::max(commonest, count);
    }
    std::size_t total = pixels.size() / 3;
    std::cout << image.width << "x" << image.height << ", " << counts.size() << " colours, "
              << (total - commonest) * 100 / total << "% off the commonest\n";
    for (int i = 2; i < argc; ++i) {
        float x = 0, y = 0;
        if (std::sscanf(argv[i], "%f,%f", &x, &y) != 2 || x < 0 || x > 1 || y < 0 || y > 1) {
            std::cerr << "png_stats: not a point X,Y within 0..1: " << argv[i] << "\n";
            return 2;
        }
        auto column = std::min<std::size_t>(static_cast<std::size_t>(x * image.width), image.width - 1);
        auto row = std::min<std::size_t>(static_cast<std::size_t>(y * image.height), image.height - 1);
        const unsigned char* p = &pixels[(row * image.width + column) * 3];
        std::cout << argv[i] << ": " << int{p[0]} << " " << int{p[1]} << " " << int{p[2]} << "\n";
    }
    return 0;
}
