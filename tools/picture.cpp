// Screen capture and PNG files through libpng's simplified interface, which
// keeps libpng's error jumps inside the library.
#include "picture.h"

#include <png.h>

#include "w16host.h"

namespace render {

// Converts part of the platform's screen into packed 8-bit RGB pictures and moves those pictures
// to and from PNG files through libpng's png_image interface. CaptureScreen copies a screen
// rectangle and repeats each source pixel scale times across and down. At reads one pixel from a
// picture's rgb buffer, whose rows are width * 3 bytes. WritePng and ReadPng return false on
// failure and put the path and libpng's message into the error string.
COLORREF Picture::At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

Picture CaptureScreen(int x, int y, int width, int height, int scale) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    Picture picture;
    picture.width = width * scale;
    picture.height = height * scale;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    uint8_t* out = picture.rgb.data();
    for (int row = 0; row < picture.height; ++row) {
        // Integer division by scale repeats each screen row: with scale 3, output rows 0, 1 and 2
        // all read screen row y, and rows 3 to 5 read row y + 1.
        const uint32_t* line = screen.pixels + static_cast<size_t>(y + row / scale) * screen.pitch;
        for (int col = 0; col < picture.width; ++col) {
            // Each screen word is taken as a COLORREF and split into its R, G and B bytes, so the
            // picture is in RGB order whatever the word's own layout.
            const COLORREF c = line[x + col / scale];
            *out++ = GetRValue(c);
            *out++ = GetGValue(c);
            *out++ = GetBValue(c);
        }
    }
    return picture;
}

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 makes libpng work out rows of width * 3 bytes from PNG_FORMAT_RGB, which
    // is how CaptureScreen and ReadPng lay out the buffer.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr)) {
        *error = path + ": " + image.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    // The format is set to RGB before PNG_IMAGE_SIZE, so the buffer holds 3 bytes a pixel whatever
    // the file stores (grey, alpha or palette), and finish_read converts to that.
    picture->rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr)) {
        *error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace render
