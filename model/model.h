// Operations on a toolbar header: the button and strip lists, the layout of
// the row of records and hit testing. Every operation takes the header as
// the caller read it from window word 0. InsertButtons may move the block:
// a TBHDR* held across it is stale, so callers read window word 0 again.
#pragma once

#include <cstdint>

#include "model/tbhdr.h"

namespace kextbar {

// --- lists -----------------------------------------------------------------

// Copies uButtons records from lpButtons into the array before record
// uWhere (any position past the end appends), growing the block, storing
// its new address in window word 0 and repainting the whole window.
// Returns 1, or 0 with nothing changed when there is no header, the records
// are missing, the header would pass kMaxButtons records or memory ran out.
int InsertButtons(HWND hWnd, TBHDR* pTBHdr, UINT uWhere, UINT uButtons, LPCTBBUTTON lpButtons);

// Removes record uIndex and repaints the whole window. Returns 1, or 0 with
// nothing changed when uIndex is not a record number. The block keeps its
// size.
int DeleteButton(HWND hWnd, TBHDR* pTBHdr, UINT uIndex);

// Registers nButtons glyphs of strip (hBMInst, wBMID) and returns the glyph
// index of the strip's first glyph, or -1 when memory ran out. A strip
// registered before is reused, and grown when it is the last one.
int AddBitmap(TBHDR* pTBHdr, int16_t nButtons, HINSTANCE hBMInst, WORD wBMID);

// Lowest record number whose idCommand is id, or -1.
int POSITIONFROMID(const TBHDR* pTBHdr, int16_t id);

// When the record carrying idCommand is checked, unchecks the lowest other
// checked member of its check group and repaints that member.
void MAKEGROUPCONSISTANT(HWND hWnd, TBHDR* pTBHdr, int16_t idCommand);

// --- layout ----------------------------------------------------------------

// Fills *lpRect with the rectangle of record uButton and returns 1; returns
// 0 with *lpRect untouched for a hidden record or one past the end.
int GetItemRect(const TBHDR* pTBHdr, UINT uButton, LPRECT lpRect);

// Record number of the button under client point (xPos, yPos), or a
// negative value: the complement of the separator's record number on a
// separator, of iNumButtons right of the last record, and -1 elsewhere.
int TBHITTEST(const TBHDR* pTBHdr, int16_t xPos, int16_t yPos);

// Invalidates the rectangle of one record without erasing; nothing for a
// hidden record or a pointer outside the records.
void InvalidateButton(HWND hwnd, const TBHDR* pTBHdr, const TBBUTTON* pButtonToPaint);

}  // namespace kextbar
