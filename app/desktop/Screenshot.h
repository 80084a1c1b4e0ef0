#pragma once

#include <filesystem>

// Writes what was drawn into the back buffer, `width` x `height` pixels, as a PNG file; throws
// with the file's name and the reason when it cannot be written.
void WriteScreenshot(const std::filesystem::path& file, int width, int height);
