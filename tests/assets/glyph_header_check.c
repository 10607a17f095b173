/* The generated glyph headers are meant for hosts written in C as well: this file compiles them
 * as C99 and hands their counts to the C++ tests. */
#include "glyphs.h"
#include "glyphs_extra.h"

typedef char glyph_new_is_first[GLYPH_NEW == 0 ? 1 : -1];
typedef char extra_strip_starts_at_zero[GLYPH_EXTRA_ARROW_LEFT == 0 ? 1 : -1];

int GlyphCountsSeenFromC(int *extraCount) {
    *extraCount = GLYPH_EXTRA_COUNT;
    return GLYPH_COUNT;
}
