/*
 * Keeps a plain copy of what a sweep toolbar should hold and checks the real toolbar header
 * against it. The list methods change records and strips the way the toolbar's own operations are
 * expected to: AddBitmap reuses, widens or appends a strip, Insert and Delete edit the records,
 * and MakeGroupConsistent clears one other check in a group. CompareWithHeader reads window word 0
 * as a near pointer to the header and reports each difference as a line of text. It stops early
 * whenever a later read would depend on a check that just failed.
 */
#include "toolbar_model.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "local_heap.h"
#include "model/invariants.h"
#include "model/tbhdr.h"
#include "row_layout.h"

using namespace kextbar;

namespace sweep {

// Answers like AddBitmap without changing anything. With strips {A,4},{B,3}, asking for B with 5
// gives false because B is last and can be widened, and asking for A with 5 gives true because A
// is too small and not last.
bool ToolbarModel::AddBitmapGrowsList(int16_t nButtons, HINSTANCE hInst, WORD wID) const {
    for (size_t i = 0; i < strips.size(); ++i) {
        const StripModel& s = strips[i];
        if (s.hInst != hInst || s.wID != wID) continue;
        if (s.nButtons >= nButtons || i + 1 == strips.size()) return false;
    }
    return true;
}

// The answer is the sum of the buttons of every strip before the one used. With strips
// {A,4},{B,3}, AddBitmap(2, B) returns 4 and keeps B at 3, while AddBitmap(5, C) appends C and
// returns 7.
int ToolbarModel::AddBitmap(int16_t nButtons, HINSTANCE hInst, WORD wID) {
    int first = 0;
    for (size_t i = 0; i < strips.size(); ++i) {
        StripModel& s = strips[i];
        if (s.hInst == hInst && s.wID == wID) {
            if (s.nButtons >= nButtons) return first;
            if (i + 1 == strips.size()) {
                s.nButtons = nButtons;
                return first;
            }
        }
        // A same-named strip that is too small and not last still counts here, and the search goes
        // on, so a second strip with the same instance and id is appended.
        first += s.nButtons;
    }
    strips.push_back({hInst, wID, nButtons});
    return first;
}

void ToolbarModel::Insert(size_t where, const std::vector<TBBUTTON>& added) {
    where = std::min(where, records.size());
    // The caller's vector stays untouched; only the stored copy has a separator's iBitmap of zero
    // or less replaced by 8.
    std::vector<TBBUTTON> stored = added;
    for (TBBUTTON& b : stored)
        if ((b.fsStyle & TBSTYLE_SEP) && b.iBitmap <= 0) b.iBitmap = 8;
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(where), stored.begin(),
                   stored.end());
}

// index must be below records.size(); nothing checks it here.
void ToolbarModel::Delete(size_t index) {
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
}

void ToolbarModel::MakeGroupConsistent(int16_t idCommand) {
    const int button = Find(idCommand);
    // A missing or unchecked button leaves the group alone.
    if (button < 0 || !(records[button].fsState & TBSTATE_CHECKED)) return;
    auto grouped = [&](int i) { return (records[i].fsStyle & TBSTYLE_GROUP) != 0; };
    int first = button, last = button;
    while (first > 0 && grouped(first)) --first;
    // If the walk stopped on a record outside the group, step back in. When the button itself is
    // not grouped, first ends above last and nothing is cleared. With styles [G,G,-,G,G,G] and
    // button 4, the range is 3..5.
    if (!grouped(first)) ++first;
    while (last < static_cast<int>(records.size()) - 1 && grouped(last)) ++last;
    if (!grouped(last)) --last;
    for (int i = first; i <= last; ++i) {
        if (i == button || !(records[i].fsState & TBSTATE_CHECKED)) continue;
        records[i].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
        // At most one record is cleared: the lowest other checked one.
        return;
    }
}

int ToolbarModel::Find(int16_t idCommand) const {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].idCommand == idCommand) return static_cast<int>(i);
    return -1;
}

// A missing id gives -1, which converts to the largest size_t, so at() throws std::out_of_range.
TBBUTTON& ToolbarModel::Record(int16_t idCommand) { return records.at(Find(idCommand)); }

int ToolbarModel::RecordX(size_t index) const {
    // Where the record starts, or would if it were shown.
    return testsupport::RowWidth(records.data(), static_cast<int>(index));
}

namespace {

std::string Describe(const TBBUTTON& b) {
    std::ostringstream os;
    os << "{" << b.iBitmap << ", " << b.idCommand << ", 0x" << std::hex << int{b.fsState} << ", 0x"
       << int{b.fsStyle} << "}";
    return os.str();
}

}  // namespace

std::vector<std::string> CompareWithHeader(const ToolbarModel& model) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };
    // Each early return guards the reads after it: no window means no words, and a zero or broken
    // header must not be dereferenced.
    if (!IsWindow(model.hwnd)) {
        problem("the toolbar window is gone");
        return problems;
    }
    const WORD word0 = GetWindowWord(model.hwnd, 0);
    if (word0 == 0) {
        problem("window word 0 is 0");
        return problems;
    }
    if (const char* rule = BrokenHeaderRule(model.hwnd)) {
        problem(std::string("the header breaks a rule: ") + rule);
        return problems;
    }
    const size_t n = model.records.size();
    // Only reached after BrokenHeaderRule passes, which the header comment says covers a live
    // block big enough for its records.
    const auto* hdr = static_cast<const TBHDR*>(w16::NearToPtr(word0));
    if (hdr->iNumButtons != static_cast<int>(n)) {
        problem("iNumButtons is " + std::to_string(hdr->iNumButtons) + ", expected " +
                std::to_string(n));
        return problems;
    }
    for (size_t i = 0; i < n; ++i) {
        // Whole records are compared byte for byte, so every field must match exactly.
        if (std::memcmp(&hdr->Buttons[i], &model.records[i], sizeof(TBBUTTON)) != 0)
            problem("record " + std::to_string(i) + " is " + Describe(hdr->Buttons[i]) +
                    ", expected " + Describe(model.records[i]));
    }
    if (hdr->hwndCommand != model.owner) problem("hwndCommand is not the owner");
    if (GetWindowWord(model.hwnd, GWW_ID) != model.id) problem("the child id changed");

    const size_t nStrips = model.strips.size();
    if (hdr->nBitmaps != static_cast<int>(nStrips)) {
        problem("nBitmaps is " + std::to_string(hdr->nBitmaps) + ", expected " +
                std::to_string(nStrips));
        // A wrong strip count returns before pBitmaps is indexed with the model's count.
        return problems;
    }
    // The rules above hold: the strip list is there when there are strips.
    for (size_t i = 0; i < nStrips; ++i) {
        const TBBMINFO& s = hdr->pBitmaps[static_cast<std::ptrdiff_t>(i)];
        const StripModel& m = model.strips[i];
        if (s.hInst != m.hInst || s.wID != m.wID || s.nButtons != m.nButtons)
            problem("strip " + std::to_string(i) + " is not the one registered");
    }
    return problems;
}

}  // namespace sweep
