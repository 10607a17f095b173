/*
 * Drives one scripted life of two toolbars through the 16-bit host and checks every outcome
 * against ToolbarModel shadows of them. Run sets the global runner that the owner's window
 * procedure uses to log WM_COMMAND and WM_MENUSELECT, then calls Setup. Only after Setup does it
 * schedule the optional failure, so only calls made by the steps count, and it runs kSteps in
 * table order through RunStep. Each step sends a change and updates its model only as far as the
 * toolbar accepted it. RunStep then compares each live toolbar's header with its model, and the
 * repaint steps compare the screen with ExpectedClient. Finish restores the host and checks that
 * windows, blocks, GDI objects and resources are back to the counts Setup took.
 */
#include "life.h"

#include <algorithm>
#include <sstream>

#include "expected_paint.h"
#include "kextbar.h"
#include "local_heap.h"
#include "model/tbhdr.h"
#include "render/globals.h"
#include "sweep_art.h"
#include "toolbar_model.h"
#include "w16host.h"

using namespace kextbar;

namespace sweep {

// A snapshot; steps subtract two of them to get the calls made in between.
OpCounts CountCalls() {
    OpCounts counts;
    for (int op = 0; op < W16_OP_COUNT; ++op) counts[op] = W16CallCount(op);
    return counts;
}

namespace {

constexpr char kOwnerClass[] = "KextbarSweepOwner";
constexpr int kOwnerX = 40, kOwnerY = 30, kOwnerW = 400, kOwnerH = 200;
constexpr WORD kStripId = 7;
// ClickUpper expects kUpperId as the wParam of the drag notifications from the upper toolbar.
constexpr WORD kLowerId = 201, kUpperId = 202;
// A point of the toolbar's button row, for the mouse.
constexpr int kRowCentreY = 12;

// The change of colours in the middle of the life. None of them is an ink
// colour of the art or the light grey of the host's strip.
constexpr int kSchemeIndexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                                  COLOR_WINDOWFRAME};
// Same order as kSchemeIndexes, which Setup's defaults_ and Finish's restore follow too.
constexpr COLORREF kScheme[] = {RGB(212, 200, 170), RGB(120, 100, 80), RGB(255, 250, 235),
                                RGB(60, 0, 40)};
constexpr int kSchemeSize = sizeof kSchemeIndexes / sizeof kSchemeIndexes[0];

// The glyph is numbered across all strips; a separator carries its width in that same field
// instead.
TBBUTTON Button(int16_t glyph, int16_t id, BYTE state = TBSTATE_ENABLED,
                BYTE style = TBSTYLE_BUTTON) {
    return TBBUTTON{glyph, id, state, style};
}
TBBUTTON Separator(int16_t width) { return TBBUTTON{width, 0, 0, TBSTYLE_SEP}; }

struct Event {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Event& o) const {
        return msg == o.msg && wParam == o.wParam && lParam == o.lParam;
    }
};

// Each triple is followed by a space, which is why ClickUpper's message puts none before
// "instead".
std::string Describe(const std::vector<Event>& events) {
    std::ostringstream os;
    os << std::hex;
    for (const Event& e : events)
        os << "(0x" << e.msg << ", 0x" << e.wParam << ", 0x" << e.lParam << ") ";
    return os.str();
}

class Runner;
// Set only while Run is active; the static OwnerProc reaches the running instance through it and
// logs nothing when it is null.
Runner* g_runner = nullptr;

class Runner {
public:
    explicit Runner(const std::optional<Fault>& fault) : fault_(fault) {}

    LifeResult Run();

private:
    struct Step {
        const char* name;
        void (Runner::*run)();
    };
    static const Step kSteps[];

    // ---------------------------------------------------------------- host

    void Setup() {
        // Everything here runs before the failure is scheduled, so none of it can be the failing
        // call.
        step_ = "setup";
        KextbarRegister();
        // A result below 32 is taken as a failed load.
        if (W16LoadImplicit("KEXTBAR") < 32) Problem("the library does not load");
        RegisterOwnerClass();
        // A fresh clock per life, well past the last press of the one
        // before, so that no press makes a double click with an old one.
        static DWORD clock = 100000;
        // Static, so the time keeps rising across lives in the same process.
        clock += 100000;
        clock_ = clock;
        W16SetTime(clock_);
        // The mouse starts off every window of the life.
        W16InjectMouse(W16_MOUSE_MOVE, W16_SCREEN_WIDTH - 1, W16_SCREEN_HEIGHT - 1);
        Pump();

        // Baselines taken before the module, host bitmap and owner exist; Finish removes those
        // three before comparing, so any difference belongs to the toolbars.
        gdiObjects_ = W16CountGdiObjects();
        localBlocks_ = W16CountLocalBlocks();
        windows_ = W16CountWindows();
        resources_ = W16CountLoadedResources();
        // Kept in kSchemeIndexes order; CheckPicture reads [0] as the old face and [2] as the old
        // highlight.
        for (int i = 0; i < kSchemeSize; ++i) defaults_[i] = GetSysColor(kSchemeIndexes[i]);

        module_ = W16CreateModule("SWEEPHOST");
        const std::vector<uint8_t> dib = PackedDib(kResourceArt);
        if (W16AddBitmapResource(module_, kStripId, dib.data(), static_cast<DWORD>(dib.size())) !=
            W16_OK)
            Problem("the strip resource is refused");
        // Its handle later serves as the wID of the host's strip, with hInst 0; ArtOf relies on
        // that pairing.
        hbmHost_ = MakeHostBitmap(kHostArt);
        if (!hbmHost_) Problem("no host bitmap");
        owner_ = CreateWindow(kOwnerClass, "owner", WS_VISIBLE, kOwnerX, kOwnerY, kOwnerW, kOwnerH,
                              0, 0, 0, nullptr);
        if (!owner_) Problem("no owner window");
        Pump();
    }

    void Finish() {
        step_ = "after the life";
        // Read before W16ClearFailures; a life whose scheduled call never came gets a note among
        // the refusals rather than a problem.
        const bool consumed = fault_ && W16CallCount(fault_->op) >= failAt_;
        W16ClearFailures();
        if (fault_ && !consumed) result_.refusals.push_back("(the failure was never reached)");
        // The system colours go back to what Setup saw, whether or not ColourChange ran.
        SetSysColors(kSchemeSize, kSchemeIndexes, defaults_);
        if (!DeleteObject(hbmHost_)) Problem("the host's bitmap cannot be deleted");
        W16DestroyModule(module_);
        Pump();
        if (W16CountWindows() != windows_) Problem("windows left behind");
        if (W16CountLocalBlocks() != localBlocks_) Problem("local blocks left behind");
        if (W16CountGdiObjects() != gdiObjects_) Problem("GDI objects left behind");
        if (W16CountLoadedResources() != resources_) Problem("resources left loaded");
        if (GetCapture() != 0) Problem("the mouse is still captured");
        // With every toolbar gone, both shared counters must be zero and every shared handle null.
        if (iInitCount != 0 || iDitherCount != 0)
            Problem("reference counts " + std::to_string(iInitCount) + " and " +
                    std::to_string(iDitherCount) + " after the last toolbar");
        if (hdcGlyphs || hdcMono || hbmMono || hbrDither) Problem("shared objects left behind");
    }

    static void RegisterOwnerClass() {
        WNDCLASS wc{};
        // The class outlives each life, so it is registered only the first time.
        if (GetClassInfo(0, kOwnerClass, &wc)) return;
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = kOwnerClass;
        RegisterClass(&wc);
    }

    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Only these two messages are logged; ClickUpper compares them in order.
        if (g_runner && (msg == WM_COMMAND || msg == WM_MENUSELECT))
            g_runner->events_.push_back({msg, wParam, lParam});
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

    void Pump() {
        MSG msg;
        // At most 1000 messages per call, so a stream of reposted messages cannot hang the life.
        for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i)
            DispatchMessage(&msg);
    }

    void Inject(HWND hwnd, int kind, int x, int y) {
        // x and y are client coordinates of hwnd; the host takes screen coordinates. Pump lets the
        // toolbar handle each event before the next.
        POINT pt{x, y};
        ClientToScreen(hwnd, &pt);
        W16InjectMouse(kind, pt.x, pt.y);
        Pump();
    }

    // ---------------------------------------------------------- bookkeeping

    void RunStep(const Step& step) {
        // step_ prefixes every problem and refusal made during the step.
        step_ = step.name;
        const OpCounts before = CountCalls();
        (this->*step.run)();
        const OpCounts after = CountCalls();
        StepRecord record{step.name, {}};
        // Calls of each operation made by this step alone.
        for (int op = 0; op < W16_OP_COUNT; ++op) record.calls[op] = after[op] - before[op];
        result_.steps.push_back(record);
        // Destroyed toolbars have hwnd 0 and are skipped.
        for (const ToolbarModel* tb : {&lower_, &upper_}) {
            if (!tb->hwnd) continue;
            for (const std::string& p : CompareWithHeader(*tb))
                Problem(std::string(tb == &lower_ ? "lower" : "upper") + " toolbar: " + p);
        }
    }

    void Problem(const std::string& what) { result_.problems.push_back(step_ + ": " + what); }

    // Did the scheduled failure happen after `before` was taken?
    bool FailedSince(const OpCounts& before) const {
        // True only when the scheduled call came after `before`. With a count of 10 after Setup
        // and k = 3, failAt_ is 13: a step starting at 12 and ending at 14 made the failing call,
        // one starting at 13 did not.
        return fault_ && before[fault_->op] < failAt_ && W16CallCount(fault_->op) >= failAt_;
    }

    // A change the toolbar turned down: fine only when the failure struck
    // while it was being made.
    void Refused(const OpCounts& before, const std::string& what) {
        if (FailedSince(before)) {
            result_.refusals.push_back(step_ + ": " + what);
        } else {
            Problem(what + " refused with no failure");
        }
    }

    // The resource strip is known by module and id, the host's strip by hInst 0 with the bitmap
    // handle as wID; any other strip gets null and paints bare buttons.
    const StripArt* ArtOf(const StripModel& s) const {
        if (s.hInst == module_ && s.wID == kStripId) return &kResourceArt;
        if (s.hInst == 0 && s.wID == hbmHost_) return &kHostArt;
        return nullptr;
    }

    // ---------------------------------------------------- toolbar changes

    void Create(ToolbarModel& tb, WORD id, std::vector<TBBUTTON> records) {
        // Counts before creation let a refused CREATETOOLBAR be checked for leftovers.
        const OpCounts before = CountCalls();
        const int windows = W16CountWindows(), blocks = W16CountLocalBlocks(),
                  objects = W16CountGdiObjects();
        tb.id = id;
        tb.owner = owner_;
        tb.hwnd = CREATETOOLBAR(owner_, WS_VISIBLE, id, kResourceArt.glyphs, module_, kStripId,
                                records.data(), static_cast<int>(records.size()));
        if (!tb.hwnd) {
            Refused(before, "CREATETOOLBAR");
            if (W16CountWindows() != windows) Problem("a refused toolbar left a window");
            if (W16CountLocalBlocks() != blocks) Problem("a refused toolbar left local blocks");
            if (W16CountGdiObjects() != objects) Problem("a refused toolbar left GDI objects");
            Pump();
            return;
        }
        // Window word 0 holds the header's near pointer; its counts tell which parts of creation
        // the toolbar accepted.
        const auto* hdr = static_cast<const TBHDR*>(w16::NearToPtr(GetWindowWord(tb.hwnd, 0)));
        if (!hdr) {
            Problem("a toolbar without a header");
            return;
        }
        // A toolbar can exist without its strip or its records when the failure struck inside
        // creation; the model takes only what the header shows.
        if (hdr->nBitmaps == 0) {
            Refused(before, "the first strip");
        } else {
            tb.AddBitmap(kResourceArt.glyphs, module_, kStripId);
        }
        if (hdr->iNumButtons == 0) {
            Refused(before, "the first records");
        } else {
            tb.Insert(0, records);
        }
        Pump();
    }

    void AddStrip(ToolbarModel& tb, int16_t nButtons, HINSTANCE hInst, WORD wID) {
        if (!tb.hwnd) return;
        const OpCounts before = CountCalls();
        // Asked before the model takes the strip, since the answer depends on the strips
        // registered so far.
        const bool grows = tb.AddBitmapGrowsList(nButtons, hInst, wID);
        const LRESULT r = SendMessage(tb.hwnd, TB_ADDBITMAP, static_cast<WPARAM>(nButtons),
                                      MAKELPARAM(hInst, wID));
        // -1 counts as a refusal only when the model says the list had to grow; otherwise the
        // reply is compared with the model's own return value.
        if (r == -1 && grows) {
            Refused(before, "TB_ADDBITMAP");
            return;
        }
        const int expected = tb.AddBitmap(nButtons, hInst, wID);
        if (r != expected)
            Problem("TB_ADDBITMAP gave " + std::to_string(r) + ", expected " +
                    std::to_string(expected));
    }

    void Append(ToolbarModel& tb, std::vector<TBBUTTON> records) {
        if (!tb.hwnd) return;
        const OpCounts before = CountCalls();
        const LRESULT r = SendMessage(tb.hwnd, TB_ADDBUTTONS, static_cast<WPARAM>(records.size()),
                                      reinterpret_cast<LPARAM>(records.data()));
        // 0 is a refusal; any reply other than 1 is reported, yet the model still takes the
        // records.
        if (r == 0) return Refused(before, "TB_ADDBUTTONS");
        if (r != 1) Problem("TB_ADDBUTTONS gave " + std::to_string(r));
        tb.Insert(tb.records.size(), records);
    }

    void InsertAt(ToolbarModel& tb, size_t where, TBBUTTON record) {
        if (!tb.hwnd) return;
        const OpCounts before = CountCalls();
        const LRESULT r = SendMessage(tb.hwnd, TB_INSERTBUTTON, static_cast<WPARAM>(where),
                                      reinterpret_cast<LPARAM>(&record));
        if (r == 0) return Refused(before, "TB_INSERTBUTTON");
        if (r != 1) Problem("TB_INSERTBUTTON gave " + std::to_string(r));
        tb.Insert(where, {record});
    }

    void DeleteAt(ToolbarModel& tb, size_t index) {
        if (!tb.hwnd || index >= tb.records.size()) return;
        // Deletion has no refusal path: the model drops the record whatever the reply.
        const LRESULT r = SendMessage(tb.hwnd, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
        if (r != 1) Problem("TB_DELETEBUTTON gave " + std::to_string(r));
        tb.Delete(index);
    }

    // One of the five set messages, or TB_SETSTATE with the whole byte.
    void SetState(ToolbarModel& tb, UINT msg, int16_t id, BYTE value) {
        if (!tb.hwnd) return;
        // The expected reply is 1 when the model knows the id and 0 when not; an unknown id then
        // leaves the model untouched.
        const LRESULT r = SendMessage(tb.hwnd, msg, static_cast<WPARAM>(id), value);
        const int index = tb.Find(id);
        if (r != (index >= 0 ? 1 : 0)) Problem("a state message gave " + std::to_string(r));
        if (index < 0) return;
        TBBUTTON& b = tb.records[index];
        const BYTE old = b.fsState;
        if (msg == TB_SETSTATE) {
            b.fsState = value;
            return;
        }
        // wStateMasks is indexed by the message's distance from TB_ENABLEBUTTON, and its low byte
        // is the state bit that message changes. TB_CHECKBUTTON with TRUE sets that bit, with
        // FALSE clears it.
        const BYTE mask = LOBYTE(wStateMasks[msg - TB_ENABLEBUTTON]);
        b.fsState = value ? static_cast<BYTE>(old | mask) : static_cast<BYTE>(old & ~mask);
        // Only an actual change of the checked bit on a group button lets the model settle the
        // rest of its group.
        if (msg == TB_CHECKBUTTON && b.fsState != old && (b.fsStyle & TBSTYLE_GROUP))
            tb.MakeGroupConsistent(id);
    }

    // Repaints the whole toolbar at once and compares its client area with
    // what the painting rules give, unless this paint lost a call.
    void CheckPicture(const ToolbarModel& tb) {
        if (!tb.hwnd) return;
        const OpCounts before = CountCalls();
        // Invalidating with erase, then UpdateWindow, paints the whole toolbar at once, so the
        // screen can be read right after.
        InvalidateRect(tb.hwnd, nullptr, TRUE);
        UpdateWindow(tb.hwnd);
        // A paint that made the failing call is not compared.
        if (FailedSince(before)) return;

        RECT rc, owner;
        GetClientRect(tb.hwnd, &rc);
        GetClientRect(owner_, &owner);
        // Pixels past the owner's client width are not compared.
        const int visible = std::min(rc.right, owner.right);
        std::vector<PaintColours> accepted;
        // Both dither parities are accepted. staleDither_ adds, for each, a copy with the old face
        // and highlight as dither colours, giving up to four candidates.
        for (int phase = 0; phase < 2; ++phase) {
            PaintColours c = CurrentColours();
            c.ditherPhase = phase;
            accepted.push_back(c);
            if (staleDither_) {
                // The rebuild of the dither brush lost its call at the change
                // of colours: the old brush stays until the next change.
                c.ditherFace = defaults_[0];
                c.ditherHilite = defaults_[2];
                accepted.push_back(c);
            }
        }
        std::string firstMismatch;
        for (const PaintColours& c : accepted) {
            const Picture want = ExpectedClient(tb, rc.right, rc.bottom, c,
                                                [this](const StripModel& s) { return ArtOf(s); });
            const std::string mismatch = CompareScreen(tb.hwnd, want, visible);
            // Any matching candidate ends the check; otherwise the first candidate's first
            // mismatch is reported.
            if (mismatch.empty()) return;
            if (firstMismatch.empty()) firstMismatch = mismatch;
        }
        Problem(std::string(&tb == &lower_ ? "lower" : "upper") + " toolbar: " + firstMismatch);
    }

    static std::string CompareScreen(HWND hwnd, const Picture& want, int visible) {
        W16SCREEN screen;
        W16GetScreen(&screen);
        // Scans row by row and returns the first differing pixel, or an empty string when all
        // match.
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < visible; ++x) {
                POINT pt{x, y};
                ClientToScreen(hwnd, &pt);
                // The top byte is masked off so the value compares with a COLORREF built by RGB.
                const COLORREF got = screen.pixels[pt.y * screen.pitch + pt.x] & 0xFFFFFF;
                if (got == want.At(x, y)) continue;
                std::ostringstream os;
                os << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got << ", expected 0x"
                   << want.At(x, y);
                return os.str();
            }
        return {};
    }

    // ---------------------------------------------------------------- steps

    void CreateLower() {
        // Glyphs 0 to 3 lie on the resource strip; id 2 starts disabled (state 0) and the
        // separator is 6 wide.
        Create(lower_, kLowerId,
               {Button(0, 1), Button(1, 2, 0), Separator(6),
                Button(3, 3, TBSTATE_ENABLED, TBSTYLE_CHECK)});
    }

    void CreateUpper() {
        // Ids 12 and 13 share a check group with 13 checked; the separator has width 0; id 19 is
        // the record UpperDelete removes.
        Create(upper_, kUpperId,
               {Button(0, 10), Button(1, 11, TBSTATE_ENABLED, TBSTYLE_CHECK), Separator(0),
                Button(2, 12, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                Button(3, 13, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP), Button(0, 14),
                Button(1, 15), Button(2, 19)});
    }

    // Host glyphs are numbered after the 4 resource glyphs, so glyphs 4 to 6 fall on the host's
    // strip, as UpperAppend and UpperInsert use them.
    void UpperHostStrip() { AddStrip(upper_, static_cast<int16_t>(kHostArt.glyphs), 0, hbmHost_); }

    // Already there with more glyphs: nothing changes.
    void UpperResourceStripAgain() { AddStrip(upper_, 2, module_, kStripId); }

    void UpperAppend() { Append(upper_, {Button(4, 16), Button(6, 17), Separator(4)}); }

    void UpperInsert() { InsertAt(upper_, 1, Button(5, 18)); }

    void UpperDelete() {
        // Found by id, since earlier steps have shifted the records.
        const int index = upper_.Find(19);
        if (index >= 0) DeleteAt(upper_, static_cast<size_t>(index));
    }

    void LowerHostStripAndRecord() {
        AddStrip(lower_, static_cast<int16_t>(kHostArt.glyphs), 0, hbmHost_);
        // Glyph 5 is the host strip's glyph 1 here too, since this toolbar also registered the
        // resource strip first.
        Append(lower_, {Button(5, 4)});
    }

    void LowerInsertAndDelete() {
        InsertAt(lower_, 0, Button(2, 5, TBSTATE_ENABLED | TBSTATE_INDETERMINATE));
        // The last record is the one appended by the step before, when that append was accepted.
        if (!lower_.records.empty()) DeleteAt(lower_, lower_.records.size() - 1);
    }

    // Raised, checked, a group member checked in place of another, sunken,
    // disabled, pressed on the host's strip, indeterminate, disabled and
    // checked, hidden.
    void UpperEveryLook() {
        // TB_SETSTATE replaces the whole byte, so id 10 is enabled and hovering and nothing else.
        SetState(upper_, TB_SETSTATE, 10, TBSTATE_ENABLED | TBSTATE_HOVER);
        SetState(upper_, TB_CHECKBUTTON, 11, TRUE);
        SetState(upper_, TB_CHECKBUTTON, 12, TRUE);
        SetState(upper_, TB_PRESSBUTTON, 13, TRUE);
        SetState(upper_, TB_ENABLEBUTTON, 14, FALSE);
        // Id 16 shows glyph 4, the host strip's first.
        SetState(upper_, TB_PRESSBUTTON, 16, TRUE);
        SetState(upper_, TB_INDETERMINATE, 18, TRUE);
        // No TBSTATE_ENABLED: disabled and checked.
        SetState(upper_, TB_SETSTATE, 17, TBSTATE_CHECKED);
        SetState(upper_, TB_HIDEBUTTON, 15, TRUE);
        // Paints what the messages invalidated before the full repaint steps.
        if (upper_.hwnd) UpdateWindow(upper_.hwnd);
        Pump();
    }

    void CheckUpper() { CheckPicture(upper_); }
    void CheckLower() { CheckPicture(lower_); }

    void ColourChange() {
        const OpCounts before = CountCalls();
        SetSysColors(kSchemeSize, kSchemeIndexes, kScheme);
        Pump();
        // A failing call here is taken as the lost rebuild of the dither brush; only this step
        // sets the flag.
        staleDither_ = FailedSince(before);
    }

    // Onto a checked check button, press, release: it is unchecked.
    void ClickUpper() {
        if (!upper_.hwnd) return;
        const int index = upper_.Find(11);
        if (index < 0) return;
        // A point 11 pixels into the button from its left edge.
        const int x = upper_.RecordX(static_cast<size_t>(index)) + 11;
        events_.clear();
        Inject(upper_.hwnd, W16_MOUSE_MOVE, x, kRowCentreY);
        clock_ += 1000;
        W16SetTime(clock_);
        Inject(upper_.hwnd, W16_MOUSE_LDOWN, x, kRowCentreY);
        Inject(upper_.hwnd, W16_MOUSE_LUP, x, kRowCentreY);
        // The owner must hear, in this order, the highlight of id 11, the start and end of the
        // drag from toolbar kUpperId, then the command for id 11.
        const std::vector<Event> want = {
            {WM_MENUSELECT, 11, MAKELPARAM(MF_HILITE, 0)},
            {WM_COMMAND, kUpperId, MAKELPARAM(11, TBN_BEGINDRAG)},
            {WM_COMMAND, kUpperId, MAKELPARAM(11, TBN_ENDDRAG)},
            {WM_COMMAND, 11, 0},
        };
        if (!(events_ == want))
            Problem("the owner heard " + Describe(events_) + "instead of " + Describe(want));
        // The model mirrors the click by flipping the checked bit of id 11.
        upper_.records[static_cast<size_t>(index)].fsState ^= TBSTATE_CHECKED;
        if (GetCapture() != 0) Problem("the capture outlives the click");
    }

    void Compact() {
        // The largest possible request; the repaint that follows must still show the strips.
        GlobalCompact(0xFFFFFFFFu);
        Pump();
    }

    void DestroyLower() {
        if (!lower_.hwnd) return;
        if (!DestroyWindow(lower_.hwnd) || IsWindow(lower_.hwnd))
            Problem("the lower toolbar lives on");
        // hwnd 0 makes RunStep and CheckPicture skip this toolbar from now on.
        lower_.hwnd = 0;
        Pump();
    }

    void DestroyOwner() {
        // Kept to check that the owner's destruction takes the child toolbar with it.
        const HWND upper = upper_.hwnd;
        if (!DestroyWindow(owner_)) Problem("the owner cannot be destroyed");
        if (upper && IsWindow(upper)) Problem("the upper toolbar outlives its owner");
        upper_.hwnd = 0;
        Pump();
    }

    std::optional<Fault> fault_;
    // The call count of fault_->op at which the scheduled call has been made; 0 without a failure.
    unsigned long failAt_ = 0;
    LifeResult result_;
    std::string step_;

    HWND owner_ = 0;
    HINSTANCE module_ = 0;
    HBITMAP hbmHost_ = 0;
    ToolbarModel lower_, upper_;
    std::vector<Event> events_;
    DWORD clock_ = 0;
    // Set by ColourChange when the failure struck during it.
    bool staleDither_ = false;
    COLORREF defaults_[kSchemeSize] = {};

    // Baselines from Setup for Finish's checks.
    int gdiObjects_ = 0, localBlocks_ = 0, windows_ = 0, resources_ = 0;
};

// Runs in this order, and later steps rely on the ids, strips and states earlier ones set.
const Runner::Step Runner::kSteps[] = {
    {"create the lower toolbar", &Runner::CreateLower},
    {"create the upper toolbar", &Runner::CreateUpper},
    {"upper: register the host's strip", &Runner::UpperHostStrip},
    {"upper: register the resource strip again", &Runner::UpperResourceStripAgain},
    {"upper: append three records", &Runner::UpperAppend},
    {"upper: insert a record", &Runner::UpperInsert},
    {"upper: delete a record", &Runner::UpperDelete},
    {"lower: register the host's strip, append a record", &Runner::LowerHostStripAndRecord},
    {"lower: insert at the front, delete the last", &Runner::LowerInsertAndDelete},
    {"upper: set every look and paint", &Runner::UpperEveryLook},
    {"upper: full repaint", &Runner::CheckUpper},
    {"lower: full repaint", &Runner::CheckLower},
    {"change the system colours", &Runner::ColourChange},
    {"upper: full repaint in the new colours", &Runner::CheckUpper},
    {"lower: full repaint in the new colours", &Runner::CheckLower},
    {"click the upper toolbar's check button", &Runner::ClickUpper},
    {"upper: full repaint after the click", &Runner::CheckUpper},
    {"discard the strips (GlobalCompact)", &Runner::Compact},
    {"upper: full repaint after the discard", &Runner::CheckUpper},
    {"destroy the lower toolbar", &Runner::DestroyLower},
    {"destroy the owner and the upper toolbar", &Runner::DestroyOwner},
};

LifeResult Runner::Run() {
    g_runner = this;
    Setup();
    if (fault_) {
        // Scheduled only after Setup so k counts calls from the steps alone; failAt_ turns k into
        // the absolute count that FailedSince and Finish compare with.
        W16FailNthCall(fault_->op, fault_->k);
        failAt_ = W16CallCount(fault_->op) + fault_->k;
    }
    for (const Step& step : kSteps) RunStep(step);
    Finish();
    g_runner = nullptr;
    return result_;
}

}  // namespace

// A fresh Runner per life, so models, events and flags start empty.
LifeResult RunLife(const std::optional<Fault>& fault) { return Runner(fault).Run(); }

}  // namespace sweep
