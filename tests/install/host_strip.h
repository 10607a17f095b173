/*
 * host_strip.h - the glyph strip of the C hosts: a 16-colour packed DIB of
 * nGlyphs light grey 16 x 15 glyphs with a black dot each, registered as
 * bitmap resource wId of hModule, as a Windows 3.1 program's resource file
 * would have held it. Included by one source file of each host.
 */
#ifndef KEXTBAR_TESTS_INSTALL_HOST_STRIP_H
#define KEXTBAR_TESTS_INSTALL_HOST_STRIP_H

#include <string.h>

#include "w16host.h"

#define HOST_STRIP_MAX_GLYPHS 8

/* W16_OK, or the platform's error code; W16_ERR_FORMAT for a glyph count
 * out of 1 .. HOST_STRIP_MAX_GLYPHS. */
static int AddGlyphStrip(HINSTANCE hModule, WORD wId, int nGlyphs) {
    enum { HEIGHT = 15, COLOURS = 16, MAX_ROW = 8 * HOST_STRIP_MAX_GLYPHS };
    unsigned char dib[sizeof(BITMAPINFOHEADER) + COLOURS * sizeof(RGBQUAD) + MAX_ROW * HEIGHT];
    BITMAPINFOHEADER bih;
    RGBQUAD colours[COLOURS];
    unsigned char *rows = dib + sizeof bih + sizeof colours;
    int row = 8 * nGlyphs; /* 16 pixels of 4 bits a glyph */
    int i;

    if (nGlyphs < 1 || nGlyphs > HOST_STRIP_MAX_GLYPHS) return W16_ERR_FORMAT;
    memset(&bih, 0, sizeof bih);
    bih.biSize = sizeof bih;
    bih.biWidth = 16 * nGlyphs;
    bih.biHeight = HEIGHT;
    bih.biPlanes = 1;
    bih.biBitCount = 4;
    memset(colours, 0, sizeof colours);
    colours[1].rgbBlue = colours[1].rgbGreen = colours[1].rgbRed = 192;
    memcpy(dib, &bih, sizeof bih);
    memcpy(dib + sizeof bih, colours, sizeof colours);
    memset(rows, 0x11, (size_t)(row * HEIGHT));
    for (i = 0; i < nGlyphs; ++i) rows[7 * row + 8 * i + 4] = 0x01;
    return W16AddBitmapResource(hModule, wId, dib,
                                (DWORD)(sizeof bih + sizeof colours + (size_t)(row * HEIGHT)));
}

#endif
