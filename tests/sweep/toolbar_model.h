// What a toolbar of the sweep should hold: its records and strips, kept by
// the rules the toolbar's list operations follow, and compared with the
// toolbar's header as window word 0 names it.
#pragma once

#include <string>
#include <vector>

#include "kextbar.h"

namespace sweep {

struct StripModel {
    HINSTANCE hInst;
    WORD wID;
    int16_t nButtons;
};

struct ToolbarModel {
    HWND hwnd = 0;
    WORD id = 0;
    HWND owner = 0;
    std::vector<TBBUTTON> records;
    std::vector<StripModel> strips;

    // The glyph index TB_ADDBITMAP answers and the strip list after it.
    int AddBitmap(int16_t nButtons, HINSTANCE hInst, WORD wID);
    // Would registering this strip need a new record (and so memory)?
    bool AddBitmapGrowsList(int16_t nButtons, HINSTANCE hInst, WORD wID) const;
    void Insert(size_t where, const std::vector<TBBUTTON>& added);
    void Delete(size_t index);
    // When the record carrying idCommand is checked, unchecks the lowest
    // other checked member of its check group.
    void MakeGroupConsistent(int16_t idCommand);
    // Index of the first record carrying idCommand, or -1.
    int Find(int16_t idCommand) const;
    TBBUTTON& Record(int16_t idCommand);
    // Left edge of a record in the row (hidden records take no room).
    int RecordX(size_t index) const;
};

// Compares the toolbar behind model.hwnd with the model: window word 0
// against a live header block big enough for its records, the records and
// strips, the owner, the child id, and both tracking pointers null or on a
// record. Returns what differs, empty when all agrees.
std::vector<std::string> CompareWithHeader(const ToolbarModel& model);

}  // namespace sweep
