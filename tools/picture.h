// Pictures of the screen as the renderer keeps them (8-bit RGB rows), and
// their PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16.h"

namespace render {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top first, 3 bytes a pixel

    COLORREF At(int x, int y) const;
};

// Part of the platform's screen, each pixel scale x scale times. The
// rectangle must lie on the screen.
Picture CaptureScreen(int x, int y, int width, int height, int scale);

// Writes a PNG file; false with `error` set when it cannot.
bool WritePng(const std::string& path, const Picture& picture, std::string* error);
// Reads a PNG file of any kind into 8-bit RGB (for checks of what was written).
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

}  // namespace render
