// Fuzz target: bitmap resources and .bmp files, from registration through
// the colour-mapped load to the glyph surface.
//
// The first byte chooses how the rest arrives (a packed DIB registered
// from memory, or a .bmp file registered from disk), how many glyphs the
// toolbar takes from it and what happens between paints (a change of the
// system colours, the system discarding the strip). The bytes are then
// loaded with CREATEMAPPEDBITMAP directly and drawn by a toolbar whose
// buttons show every look, so that SELECTBM, the masks and the dither all
// read the loaded strip. Whatever the bytes, nothing may crash or leak,
// and a bitmap that loads has the size its header gives.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dib.h"
#include "fuzz_host.h"
#include "render/render.h"

using namespace kextbar;

namespace {

using fuzz::Check;

constexpr WORD kStripId = 5;

// Every look: flat, checked, pressed, disabled, indeterminate, disabled
// and checked, hovering; the glyph numbers run over the whole strip.
std::vector<TBBUTTON> Buttons(int glyphs) {
    static const BYTE kStates[] = {TBSTATE_ENABLED,
                                   TBSTATE_ENABLED | TBSTATE_CHECKED,
                                   TBSTATE_ENABLED | TBSTATE_PRESSED,
                                   0,
                                   TBSTATE_ENABLED | TBSTATE_INDETERMINATE,
                                   TBSTATE_CHECKED,
                                   TBSTATE_ENABLED | TBSTATE_HOVER};
    std::vector<TBBUTTON> buttons;
    for (int i = 0; i < 7; ++i)
        buttons.push_back(TBBUTTON{static_cast<int16_t>(i % glyphs), static_cast<int16_t>(i + 1),
                                   kStates[i], TBSTYLE_BUTTON});
    return buttons;
}

const std::string& FilePath() {
    static const std::string path =
        "/tmp/kextbar-fuzz-bitmaps-" + std::to_string(static_cast<long>(getpid())) + ".bmp";
    return path;
}

int RegisterFromFile(HINSTANCE module, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(FilePath().c_str(), "wb");
    Check(f != nullptr, "the temporary file opens");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    const int result = W16AddBitmapResourceFile(module, kStripId, FilePath().c_str());
    std::remove(FilePath().c_str());
    return result;
}

// A strip that loads has the size of its bitmap; one from memory must be a
// bitmap that the parser accepts, with a colour table to map.
void CheckLoaded(HBITMAP hbm, bool fromMemory, const std::vector<uint8_t>& bytes) {
    if (!hbm) return;
    BITMAP bm{};
    Check(GetObject(hbm, sizeof bm, &bm) == sizeof bm, "a loaded strip is a bitmap");
    Check(bm.bmWidth > 0 && bm.bmHeight > 0 && bm.bmWidth <= 32767 && bm.bmHeight <= 32767,
          "a loaded strip has a size on the glyph surface");
    if (!fromMemory) return;
    w16::DibView dib;
    Check(w16::ParsePackedDib(bytes.data(), bytes.size(), &dib), "only valid bitmaps load");
    Check(dib.bitCount <= 8 && dib.numColors > 0, "only bitmaps with a colour table load");
    Check(bm.bmWidth == dib.width && bm.bmHeight == dib.height,
          "a loaded strip is as big as its header says");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartHost();
    fuzz::ResetColours();
    fuzz::Pump();
    const fuzz::LiveCounts before = fuzz::CountLive();

    fuzz::Reader in(data, size);
    const uint8_t flags = in.U8();
    const bool fromFile = flags & 1;
    const int glyphs = 1 + ((flags >> 1) & 7);
    const bool recolour = flags & 0x10;
    const bool discard = flags & 0x20;
    const std::vector<uint8_t> bytes = in.Rest();

    const HINSTANCE module = W16CreateModule("FUZZBMP");
    Check(module != 0, "a module is made");
    const int registered = fromFile ? RegisterFromFile(module, bytes)
                                    : W16AddBitmapResource(module, kStripId, bytes.data(),
                                                           static_cast<DWORD>(bytes.size()));

    const HBITMAP direct = CREATEMAPPEDBITMAP(module, kStripId);
    Check(registered == W16_OK || direct == 0, "nothing loads from a refused resource");
    CheckLoaded(direct, !fromFile, bytes);
    if (direct) Check(DeleteObject(direct), "a loaded strip can be deleted");

    const HWND owner = fuzz::MakeOwner(nullptr);
    std::vector<TBBUTTON> buttons = Buttons(glyphs);
    const HWND toolbar = CREATETOOLBAR(owner, WS_VISIBLE, 1, glyphs, module, kStripId,
                                       buttons.data(), static_cast<int>(buttons.size()));
    Check(toolbar != 0, "the toolbar is made");
    fuzz::Pump();
    fuzz::CheckToolbar(toolbar, owner);

    if (recolour) {
        const int faceIndex = COLOR_BTNFACE;
        const COLORREF colour = RGB(flags, 200, 160);
        SetSysColors(1, &faceIndex, &colour);
        fuzz::Pump();
    }
    if (discard) {
        GlobalCompact(0xFFFFFFFFu);
        InvalidateRect(toolbar, nullptr, TRUE);
        UpdateWindow(toolbar);
    }
    fuzz::CheckToolbar(toolbar, owner);

    DestroyWindow(owner);
    fuzz::ResetColours();
    W16DestroyModule(module);
    fuzz::Pump();
    fuzz::CheckNothingLeft(before);
    return 0;
}
