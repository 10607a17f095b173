// Fuzz target: random message sequences over several toolbars.
//
// The input is a stream of commands: create and destroy toolbars (under
// the owner, under another toolbar, or under no window), send every TB_*
// message and the other messages a toolbar handles with random words and
// with pointers to records taken from the input, inject the mouse, cancel
// modes, paint, change the system colours, compact memory, hold local
// memory, schedule allocation failures, resize or destroy the owner, and
// arm reactions that the owner runs from inside the toolbars'
// notifications: changing states, inserting, deleting, destroying the
// toolbar or the owner, pumping messages, and more. The invariants of every
// live toolbar are checked after each command and at each notification;
// at the end everything is destroyed and nothing may be left.
#include <algorithm>
#include <cstring>

#include "fuzz_host.h"
#include "local_heap.h"
#include "model/tbhdr.h"
#include "packed_dib.h"

using namespace kextbar;

namespace {

using fuzz::Check;
using fuzz::Reader;

// Drives several toolbars from one byte stream and checks them after every step. Each input sets
// up a Host that g_host points at: a module with two strip resources, a bitmap, and an owner
// window whose procedure checks all toolbars at each WM_COMMAND or WM_MENUSELECT and runs armed
// reactions. The main loop reads one command byte at a time, dispatches it to Create, Send,
// AddMany, Mouse, Paint, Colours, Ballast, Arm or an owner change, and then runs CheckAll. The
// WatchDestroy hook removes a window from the host's lists at its WM_DESTROY, so the lists stay
// true even when reactions destroy windows in the middle of a call. At the end, failures and
// reactions are dropped, everything is destroyed, and live counts must equal those taken before.
constexpr size_t kMaxToolbars = 5;
// Ballast stops allocating once 16 blocks are held.
constexpr size_t kMaxBallast = 16;
// OwnerProc runs reactions only while depth is below this, so reactions whose messages notify the
// owner again nest at most four deep.
constexpr int kMaxDepth = 4;
// Resource ids under which the 6-glyph and 2-glyph strips are added to the module.
constexpr WORD kStripId = 7, kSmallStripId = 8;

// The parent kept here is the one passed at creation: the owner, another toolbar, or 0.
// CheckToolbar receives it with the handle.
struct Toolbar {
    HWND hwnd;
    HWND parent;  // the owner it reports to
};

// kCount is only the modulus Arm uses, and it never matches.
enum class Trigger { kAny, kMenuSelect, kBeginDrag, kEndDrag, kCommand, kCount };
enum class Action {
    kInsert,
    kDelete,
    kSetState,
    kSetBit,
    kDestroyToolbar,
    kDestroyOwner,
    kAddMany,
    kCancelMode,
    kPump,
    kMouse,
    kColours,
    kCreate,
    kCompact,
    kCount
};

// a and b are raw words that React decodes. remaining starts at 1 to 3 and falls by one each time
// the reaction fires.
struct Reaction {
    Trigger trigger;
    Action action;
    uint16_t a, b;
    int remaining;
};

// State for one input. owner becomes 0 when the owner window is destroyed, and toolbars holds only
// live windows.
struct Host {
    HWND owner = 0;
    HINSTANCE module = 0;
    HBITMAP hostStrip = 0;
    std::vector<Toolbar> toolbars;
    std::vector<HLOCAL> ballast;
    std::vector<Reaction> reactions;
    // The time given to W16SetTime. Mouse only ever adds to it.
    DWORD clock = 0;
    int depth = 0;
};

// Null outside LLVMFuzzerTestOneInput, so OwnerProc and WatchDestroy ignore messages that arrive
// before or after a run.
Host* g_host = nullptr;

// ------------------------------------------------------------------ input

// A 16-colour strip of `glyphs` glyphs: each glyph light grey with a few
// pixels of every colour of the table, so that the mapping and the masks
// have something to do.
std::vector<uint8_t> StripDib(int glyphs) {
    // Inside the square u 3..12, v 3..11 the colour index is (u + v) % 16, so (3, 3) gives 6 and
    // (12, 11) gives 7. Every other pixel gets index 2.
    return testsupport::GlyphStripDib(
        glyphs, testsupport::MappedAndOtherColours(),
        [](int, int u, int v) { return u >= 3 && u < 13 && v >= 3 && v < 12 ? (u + v) % 16 : 2; });
}

std::vector<TBBUTTON> Records(Reader& in, size_t n) {
    std::vector<TBBUTTON> records(n);
    for (TBBUTTON& r : records) {
        // Small glyph numbers and ids, so that buttons show glyphs and
        // commands find records; now and then anything.
        const uint8_t shape = in.U8();
        // A set high bit reads a full 16-bit word instead. Byte 0x0D gives glyph 1, while 0x8D
        // reads two more bytes.
        r.iBitmap =
            (shape & 0x80) ? static_cast<int16_t>(in.U16()) : static_cast<int16_t>(shape % 12);
        const uint8_t id = in.U8();
        r.idCommand = (id & 0x80) ? static_cast<int16_t>(in.U16()) : static_cast<int16_t>(id % 8);
        // State and style bytes reach the toolbar unfiltered, bits with no meaning included.
        r.fsState = in.U8();
        r.fsStyle = in.U8();
    }
    return records;
}

// The live toolbar picked by a byte, or 0 when there is none.
HWND PickToolbar(uint8_t pick) {
    if (g_host->toolbars.empty()) return 0;
    // With three toolbars, byte 7 picks index 1.
    return g_host->toolbars[pick % g_host->toolbars.size()].hwnd;
}

// A strip a toolbar may be given: the module's resources (one of them
// missing), the host's bitmap, or any handle at all.
void PickStrip(Reader& in, HINSTANCE* hInst, WORD* wID) {
    // Case 3 passes the host's bitmap handle as the id with no instance. The default passes two
    // arbitrary words.
    switch (in.U8() % 5) {
        case 0:
            *hInst = g_host->module;
            *wID = kStripId;
            break;
        case 1:
            *hInst = g_host->module;
            *wID = kSmallStripId;
            break;
        case 2:
            *hInst = g_host->module;
            *wID = in.U16();
            break;
        case 3:
            *hInst = 0;
            *wID = g_host->hostStrip;
            break;
        default:
            *hInst = in.U16();
            *wID = in.U16();
            break;
    }
}

// ---------------------------------------------------------------- checks

void CheckAll() {
    for (const Toolbar& tb : g_host->toolbars) fuzz::CheckToolbar(tb.hwnd, tb.parent);
    const HWND capture = GetCapture();
    Check(!capture || IsWindow(capture), "the mouse is held by a live window");
}

const TBHDR* Header(HWND hwnd) {
    return static_cast<const TBHDR*>(w16::NearToPtr(GetWindowWord(hwnd, 0)));
}

// ------------------------------------------------------------- commands

void Create(Reader& in) {
    // At the limit this returns before reading, so the bytes that would have described the toolbar
    // are read as later commands.
    if (g_host->toolbars.size() >= kMaxToolbars) return;
    HWND parent = 0;
    // Values 0 and 1 both choose the owner, so the owner is twice as likely as the other choices.
    switch (in.U8() % 4) {
        case 0:
        case 1:
            parent = g_host->owner;
            break;
        case 2:
            parent = PickToolbar(in.U8());
            break;
        default:
            break;  // no parent at all
    }
    static const DWORD kStyles[] = {WS_VISIBLE, 0, WS_VISIBLE | WS_BORDER,
                                    WS_VISIBLE | WS_CLIPSIBLINGS, WS_VISIBLE | WS_DISABLED};
    const DWORD style = kStyles[in.U8() % 5];
    const WORD id = in.U16();
    // A signed byte, so glyph counts from -128 to 127 reach CREATETOOLBAR.
    const int nBitmaps = static_cast<int8_t>(in.U8());
    HINSTANCE hInst;
    WORD wID;
    PickStrip(in, &hInst, &wID);
    // Up to 9 records. With none, a null pointer is passed.
    std::vector<TBBUTTON> records = Records(in, in.U8() % 10);
    const HWND hwnd =
        CREATETOOLBAR(parent, style, id, nBitmaps, hInst, wID,
                      records.empty() ? nullptr : records.data(), static_cast<int>(records.size()));
    // Watch the window's end: a reaction may already have destroyed it.
    if (hwnd && IsWindow(hwnd)) g_host->toolbars.push_back({hwnd, parent});
}

// The first record carrying the command id in wParam, or -1.
int FirstWithId(HWND hwnd, WPARAM wParam) {
    // Reads the header through window word 0 rather than through a message, so results can be
    // checked against it.
    const TBHDR* hdr = Header(hwnd);
    for (int i = 0; i < hdr->iNumButtons; ++i)
        if (hdr->Buttons[i].idCommand == static_cast<int16_t>(wParam)) return i;
    return -1;
}

// A message a toolbar handles, or one it passes on, or one it leaves to
// DefWindowProc, with pointers where the message takes them.
void Send(Reader& in) {
    const HWND hwnd = PickToolbar(in.U8());
    static const UINT kOthers[] = {
        WM_COMMAND,     WM_DRAWITEM,       WM_MEASUREITEM,   WM_VKEYTOITEM,
        WM_CHARTOITEM,  WM_CANCELMODE,     WM_SIZE,          WM_MOUSEMOVE,
        WM_LBUTTONDOWN, WM_LBUTTONUP,      WM_LBUTTONDBLCLK, WM_PAINT,
        WM_ERASEBKGND,  WM_SYSCOLORCHANGE, WM_DELETEITEM,    WM_NULL};
    const uint8_t pick = in.U8();
    // With the high bit set, the byte picks from kOthers: 0x85 gives kOthers[5], WM_CANCELMODE.
    // Otherwise it gives one of 28 messages from 0x0400, so 0x05 gives 0x0405.
    const UINT msg = (pick & 0x80) ? kOthers[pick % 16] : 0x0400 + pick % 0x1C;
    const WPARAM wParam = in.U16();
    // With no toolbar, only the pick and wParam are consumed.
    if (!hwnd) return;
    // The count before the call is the base for every check below.
    const int before = Header(hwnd)->iNumButtons;

    switch (msg) {
        case TB_ADDBUTTONS: {
            std::vector<TBBUTTON> records = Records(in, wParam % 24);
            // The null pointer is chosen when the low three bits are zero, about one time in
            // eight.
            const bool null = (in.U8() & 7) == 0;
            const LRESULT r =
                SendMessage(hwnd, msg, static_cast<WPARAM>(records.size()),
                            reinterpret_cast<LPARAM>(null ? nullptr : records.data()));
            Check(r == 0 || r == 1, "TB_ADDBUTTONS answers 1 or 0");
            // On success, the count must grow by exactly the number of records sent.
            const int expected = r == 1 ? before + static_cast<int>(records.size()) : before;
            Check(Header(hwnd)->iNumButtons == expected, "TB_ADDBUTTONS adds what it says");
            return;
        }
        case TB_INSERTBUTTON: {
            std::vector<TBBUTTON> record = Records(in, 1);
            const bool null = (in.U8() & 7) == 0;
            const LRESULT r = SendMessage(hwnd, msg, wParam,
                                          reinterpret_cast<LPARAM>(null ? nullptr : record.data()));
            Check(Header(hwnd)->iNumButtons == before + (r == 1 ? 1 : 0),
                  "TB_INSERTBUTTON adds what it says");
            return;
        }
        case TB_GETBUTTON: {
            TBBUTTON out;
            // A fill pattern, so that bytes the call leaves unwritten are unlikely to equal the
            // header's record.
            std::memset(&out, 0xA5, sizeof out);
            const bool null = (in.U8() & 7) == 0;
            const LRESULT r =
                SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(null ? nullptr : &out));
            if (r == 1) {
                // A successful read must use a valid index, and the output must match the stored
                // record byte for byte.
                Check(wParam < before, "TB_GETBUTTON reads only records");
                Check(std::memcmp(&out, &Header(hwnd)->Buttons[wParam], sizeof out) == 0,
                      "TB_GETBUTTON copies the record");
            } else {
                Check(r == 0, "TB_GETBUTTON answers 1 or 0");
            }
            return;
        }
        case TB_DELETEBUTTON: {
            const LRESULT r = SendMessage(hwnd, msg, wParam, 0);
            // The answer must be exactly 1 for any index below the count and 0 for any other.
            Check(r == (wParam < before ? 1 : 0),
                  "TB_DELETEBUTTON refuses exactly the non-records");
            Check(Header(hwnd)->iNumButtons == before - static_cast<int>(r),
                  "TB_DELETEBUTTON removes one record");
            return;
        }
        case TB_BUTTONCOUNT:
            Check(SendMessage(hwnd, msg, wParam, 0) == before, "TB_BUTTONCOUNT counts the records");
            return;
        case TB_COMMANDTOINDEX:
            Check(SendMessage(hwnd, msg, wParam, 0) == FirstWithId(hwnd, wParam),
                  "TB_COMMANDTOINDEX finds the first record with the id");
            return;
        default:
            break;
    }

    // lParam is read only for the messages that fall through the switch.
    const LPARAM lParam = static_cast<LPARAM>(in.U32());
    const int index = FirstWithId(hwnd, wParam);
    // The state is captured before the send so that bits the message must keep can be compared.
    const BYTE old = index >= 0 ? Header(hwnd)->Buttons[index].fsState : 0;
    const LRESULT r = SendMessage(hwnd, msg, wParam, lParam);
    // Relies on the setter messages and the query messages each being consecutive and in the order
    // of wStateMasks. The offset from the first message indexes the mask.
    if (msg >= TB_ENABLEBUTTON && msg <= TB_INDETERMINATE) {
        Check(r == (index >= 0 ? 1 : 0), "a state message answers 1, or 0 for an unknown id");
        if (index < 0) return;
        const BYTE mask = LOBYTE(wStateMasks[msg - TB_ENABLEBUTTON]);
        const BYTE now = Header(hwnd)->Buttons[index].fsState;
        // A nonzero low word of lParam must set the bit, and zero must clear it.
        Check((now & mask) == (LOWORD(lParam) ? mask : 0), "a state message sets its bit");
        Check((now & ~mask) == (old & ~mask), "a state message keeps the other bits");
    } else if (msg >= TB_ISBUTTONENABLED && msg <= TB_ISBUTTONINDETERMINATE) {
        const BYTE mask = LOBYTE(wStateMasks[msg - TB_ISBUTTONENABLED]);
        // A query answers the masked bit itself, not 1, for a known id.
        Check(r == (index >= 0 ? (old & mask) : -1), "a query answers its bit, or -1");
    } else if (msg == TB_SETSTATE) {
        Check(r == (index >= 0 ? 1 : 0), "TB_SETSTATE answers 1, or 0 for an unknown id");
        if (index >= 0)
            Check(Header(hwnd)->Buttons[index].fsState == LOBYTE(lParam),
                  "TB_SETSTATE writes the whole byte");
    } else if (msg == TB_GETSTATE) {
        Check(r == (index >= 0 ? old : -1), "TB_GETSTATE answers the byte, or -1");
    }
}

// Very many records at once: the header grows to its limit or the heap's.
void AddMany(HWND hwnd, uint16_t count, TBBUTTON record) {
    if (!hwnd) return;
    // Up to 11999 copies of one record, enough to pass kMaxButtons from an empty toolbar.
    std::vector<TBBUTTON> records(count % 12000, record);
    const int before = Header(hwnd)->iNumButtons;
    const LRESULT r = SendMessage(hwnd, TB_ADDBUTTONS, static_cast<WPARAM>(records.size()),
                                  reinterpret_cast<LPARAM>(records.data()));
    // Any request that would take the total past kMaxButtons must be refused whole.
    if (before + records.size() > static_cast<size_t>(kMaxButtons))
        Check(r == 0, "no header passes 10919 records");
    Check(
        Header(hwnd)->iNumButtons == (r == 1 ? before + static_cast<int>(records.size()) : before),
        "TB_ADDBUTTONS adds what it says");
}

void Mouse(uint8_t kind, uint16_t x, uint8_t y, uint8_t wait) {
    // Adds 0 to 1020 ticks per event.
    g_host->clock += wait * 4u;
    W16SetTime(g_host->clock);
    // Around the owner's top edge, where the toolbars lie.
    W16InjectMouse(kind % 3, 20 + x % 460, 20 + y % 64);
    fuzz::Pump();
}

void Colours(Reader& in) {
    static const int kIndexes[] = {COLOR_WINDOW,      COLOR_WINDOWFRAME, COLOR_HIGHLIGHT,
                                   COLOR_BTNFACE,     COLOR_BTNSHADOW,   COLOR_BTNTEXT,
                                   COLOR_BTNHIGHLIGHT};
    // One to four entries, each an index and a colour.
    const int n = 1 + in.U8() % 4;
    int indexes[4];
    COLORREF colours[4];
    for (int i = 0; i < n; ++i) {
        indexes[i] = kIndexes[in.U8() % 7];
        // Often one of the colours the glyphs and the mapping know.
        static const COLORREF kKnown[] = {0x000000, 0x808080, 0xC0C0C0,
                                          0xFFFFFF, 0xFF0000, 0xFF00FF};
        const uint8_t pick = in.U8();
        // With the high bit set, the byte picks a known colour. Otherwise 24 bits come from the
        // input.
        colours[i] = (pick & 0x80) ? kKnown[pick % 6] : in.U32() & 0xFFFFFF;
    }
    SetSysColors(n, indexes, colours);
    fuzz::Pump();
}

void Paint(Reader& in) {
    const HWND hwnd = PickToolbar(in.U8());
    const uint8_t how = in.U8();
    RECT rc;
    // Signed remainders keep negative values, so left ranges over -499..499. right lies 0 to 255
    // past left.
    rc.left = static_cast<int16_t>(in.U16()) % 500;
    rc.top = static_cast<int16_t>(in.U16()) % 40;
    rc.right = rc.left + in.U8();
    rc.bottom = rc.top + in.U8() % 40;
    if (!hwnd) return;
    // Bit 0 chooses the rectangle over the whole window, and bit 1 asks for erasing. Bit 2 paints
    // at once; without it, a pump paints.
    InvalidateRect(hwnd, (how & 1) ? &rc : nullptr, (how & 2) != 0);
    if (how & 4) {
        UpdateWindow(hwnd);
    } else {
        fuzz::Pump();
    }
}

void Ballast(Reader& in) {
    const uint16_t size = in.U16();
    // An odd size frees a random held block, when there is one. An even size allocates.
    if (!g_host->ballast.empty() && (size & 1)) {
        const size_t i = in.U8() % g_host->ballast.size();
        LocalFree(g_host->ballast[i]);
        g_host->ballast.erase(g_host->ballast.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    if (g_host->ballast.size() >= kMaxBallast) return;
    // Sizes stay below 0x4000. A failed allocation is simply not kept.
    const HLOCAL h = LocalAlloc(LMEM_FIXED, size % 0x4000);
    if (h) g_host->ballast.push_back(h);
}

void Arm(Reader& in) {
    Reaction r;
    r.trigger = static_cast<Trigger>(in.U8() % static_cast<int>(Trigger::kCount));
    r.action = static_cast<Action>(in.U8() % static_cast<int>(Action::kCount));
    r.a = in.U16();
    r.b = in.U16();
    r.remaining = 1 + in.U8() % 3;
    // The bytes are consumed even when eight reactions are already armed and the new one is
    // dropped.
    if (g_host->reactions.size() < 8) g_host->reactions.push_back(r);
}

void DestroyOwner() {
    // The hook clears owner at its WM_DESTROY, so a second call does nothing.
    if (g_host->owner) DestroyWindow(g_host->owner);
}

// ---------------------------------------------------------------- owner

void React(const Reaction& r) {
    // The low byte of a picks the toolbar and the high byte parametrises the action. With a =
    // 0x0D02 and b = 0x0305, kInsert puts glyph 1, id 5, style 3 at index 5.
    const HWND hwnd = PickToolbar(static_cast<uint8_t>(r.a));
    const uint8_t hi = static_cast<uint8_t>(r.a >> 8);
    switch (r.action) {
        case Action::kInsert: {
            const TBBUTTON record{static_cast<int16_t>(hi % 12), static_cast<int16_t>(r.b % 8),
                                  TBSTATE_ENABLED, static_cast<BYTE>(r.b >> 8)};
            if (hwnd) SendMessage(hwnd, TB_INSERTBUTTON, hi % 8, reinterpret_cast<LPARAM>(&record));
            break;
        }
        case Action::kDelete:
            if (hwnd) SendMessage(hwnd, TB_DELETEBUTTON, r.b % 8, 0);
            break;
        case Action::kSetState:
            if (hwnd) SendMessage(hwnd, TB_SETSTATE, r.b % 8, r.b >> 8);
            break;
        case Action::kSetBit:
            // hi % 5 picks one of five consecutive setters from TB_ENABLEBUTTON, and the high byte
            // of b is the flag.
            if (hwnd) SendMessage(hwnd, TB_ENABLEBUTTON + hi % 5, r.b % 8, r.b >> 8);
            break;
        case Action::kDestroyToolbar:
            if (hwnd) DestroyWindow(hwnd);
            break;
        case Action::kDestroyOwner:
            DestroyOwner();
            break;
        case Action::kAddMany:
            AddMany(hwnd, r.b, TBBUTTON{static_cast<int16_t>(hi % 12), 3, TBSTATE_ENABLED, 0});
            break;
        case Action::kCancelMode:
            if (hwnd) SendMessage(hwnd, WM_CANCELMODE, 0, 0);
            break;
        case Action::kPump:
            fuzz::Pump();
            break;
        case Action::kMouse:
            // A wait of 100 advances the clock by 400.
            Mouse(hi, r.b, static_cast<uint8_t>(r.b >> 8), 100);
            break;
        case Action::kColours: {
            const int index = COLOR_BTNFACE;
            // The low byte of the colour is always zero: b = 0x1234 gives 0x123400.
            const COLORREF colour = (static_cast<COLORREF>(r.b) << 8) & 0xFFFFFF;
            SetSysColors(1, &index, &colour);
            fuzz::Pump();
            break;
        }
        case Action::kCreate: {
            // Creates only under a live owner and within the toolbar limit.
            if (g_host->toolbars.size() >= kMaxToolbars || !g_host->owner) break;
            TBBUTTON records[2] = {{0, 1, TBSTATE_ENABLED, 0},
                                   {1, 2, TBSTATE_ENABLED, TBSTYLE_CHECK}};
            const HWND made = CREATETOOLBAR(g_host->owner, WS_VISIBLE, r.b, 4, g_host->module,
                                            kStripId, records, 2);
            // As in Create, the window may be gone before the call returns.
            if (made && IsWindow(made)) g_host->toolbars.push_back({made, g_host->owner});
            break;
        }
        case Action::kCompact:
            GlobalCompact(0xFFFFFFFFu);
            break;
        case Action::kCount:
            break;
    }
}

// The TBN codes are read from the high word of lParam of a WM_COMMAND, and a plain command has
// lParam 0.
bool Matches(Trigger t, UINT msg, LPARAM lParam) {
    switch (t) {
        case Trigger::kAny:
            return true;
        case Trigger::kMenuSelect:
            return msg == WM_MENUSELECT;
        case Trigger::kBeginDrag:
            return msg == WM_COMMAND && HIWORD(lParam) == TBN_BEGINDRAG;
        case Trigger::kEndDrag:
            return msg == WM_COMMAND && HIWORD(lParam) == TBN_ENDDRAG;
        case Trigger::kCommand:
            return msg == WM_COMMAND && lParam == 0;
        case Trigger::kCount:
            break;
    }
    return false;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only these two messages are intercepted, and they are answered with 0. Every other message
    // goes to DefWindowProc.
    if (g_host && (msg == WM_COMMAND || msg == WM_MENUSELECT)) {
        // The toolbar that sends has its house in order.
        CheckAll();
        if (g_host->depth < kMaxDepth) {
            ++g_host->depth;
            // The stored count falls before React runs, so a nested notification during React
            // already sees the reaction spent.
            for (size_t i = 0; i < g_host->reactions.size(); ++i) {
                Reaction r = g_host->reactions[i];
                if (r.remaining <= 0 || !Matches(r.trigger, msg, lParam)) continue;
                --g_host->reactions[i].remaining;
                React(r);
            }
            --g_host->depth;
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Every window's end, seen before its procedure runs: a toolbar that goes
// is no longer checked, and its handle may be reused.
void WatchDestroy(void*, HWND hwnd, UINT msg, WPARAM, LPARAM, int) {
    // Runs for every window, the owner included. Any toolbar with the handle leaves the list, so a
    // reused handle is never mistaken for the old window.
    if (!g_host || msg != WM_DESTROY) return;
    auto& tbs = g_host->toolbars;
    tbs.erase(
        std::remove_if(tbs.begin(), tbs.end(), [&](const Toolbar& t) { return t.hwnd == hwnd; }),
        tbs.end());
    // Clearing owner lets EnsureOwner make a new one and keeps DestroyOwner from reusing a dead
    // handle.
    if (hwnd == g_host->owner) g_host->owner = 0;
}

void EnsureOwner() {
    // Makes a new owner only when there is none.
    if (!g_host->owner) g_host->owner = fuzz::MakeOwner(OwnerProc);
}

void Start() {
    // The host and the hook are set up once per process and serve every input.
    static bool started = false;
    if (started) return;
    started = true;
    fuzz::StartHost();
    Check(W16AddMessageHook(WatchDestroy, nullptr) != 0, "the message hook is added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Start();
    // Colours are reset and messages pumped before counting, so the baseline is taken in a settled
    // state.
    fuzz::ResetColours();
    fuzz::Pump();
    const fuzz::LiveCounts before = fuzz::CountLive();

    Host host;
    g_host = &host;
    // Static, and advanced by 100000 per input, so the time given to the platform never goes back
    // between inputs.
    static DWORD clock = 1000;
    clock += 100000;
    host.clock = clock;
    W16SetTime(host.clock);
    host.module = W16CreateModule("FUZZHOST");
    const std::vector<uint8_t> strip = StripDib(6), small = StripDib(2);
    W16AddBitmapResource(host.module, kStripId, strip.data(), static_cast<DWORD>(strip.size()));
    W16AddBitmapResource(host.module, kSmallStripId, small.data(),
                         static_cast<DWORD>(small.size()));
    {
        const std::vector<uint8_t> dib = StripDib(3);
        const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
        HDC screen = GetDC(0);
        // The bits start after the header and a 16-entry colour table of 4-byte entries, 64 bytes.
        host.hostStrip =
            CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT,
                           dib.data() + sizeof(BITMAPINFOHEADER) + 64, info, DIB_RGB_COLORS);
        ReleaseDC(0, screen);
    }
    EnsureOwner();
    fuzz::Pump();

    Reader in(data, size);
    while (!in.Empty()) {
        // Commands 2 to 4 all send, so Send is three times as likely as a single command. 15 takes
        // the default.
        switch (in.U8() % 16) {
            case 0:
                EnsureOwner();
                // Replaces an owner destroyed by an earlier command before creating.
                Create(in);
                break;
            case 1:
                if (HWND hwnd = PickToolbar(in.U8())) DestroyWindow(hwnd);
                break;
            case 2:
            case 3:
            case 4:
                Send(in);
                break;
            case 5: {
                const HWND hwnd = PickToolbar(in.U8());
                const uint16_t count = in.U16();
                const TBBUTTON record = Records(in, 1)[0];
                AddMany(hwnd, count, record);
                break;
            }
            case 6:
            case 7: {
                const uint8_t kind = in.U8();
                const uint16_t x = in.U16();
                const uint8_t y = in.U8();
                Mouse(kind, x, y, in.U8());
                break;
            }
            case 8:
                if (HWND hwnd = PickToolbar(in.U8())) SendMessage(hwnd, WM_CANCELMODE, 0, 0);
                break;
            case 9:
                Paint(in);
                break;
            case 10:
                Colours(in);
                break;
            case 11:
                GlobalCompact(in.U32());
                break;
            case 12: {
                const int op = in.U8() % W16_OP_COUNT;
                // The chosen operation fails on its 1st to 16th next call.
                W16FailNthCall(op, 1 + in.U8() % 16);
                break;
            }
            case 13:
                Ballast(in);
                break;
            case 14:
                Arm(in);
                break;
            default:
                switch (in.U8() % 3) {
                    case 0:
                        DestroyOwner();
                        break;
                    case 1:
                        if (host.owner)
                            MoveWindow(host.owner, 40, 30, 20 + in.U16() % 600, 20 + in.U8(), TRUE);
                        break;
                    default:
                        fuzz::Pump();
                        break;
                }
                break;
        }
        CheckAll();
    }

    // Failures are cleared first so teardown cannot fail, and reactions are dropped so destruction
    // notifications run none.
    W16ClearFailures();
    host.reactions.clear();
    while (!host.toolbars.empty()) DestroyWindow(host.toolbars.back().hwnd);
    DestroyOwner();
    for (HLOCAL h : host.ballast) LocalFree(h);
    DeleteObject(host.hostStrip);
    W16DestroyModule(host.module);
    fuzz::Pump();
    // Cleared before the last pumps, so late messages no longer reach the host.
    g_host = nullptr;
    fuzz::ResetColours();
    fuzz::Pump();
    // Every live count must equal the one taken before the run.
    fuzz::CheckNothingLeft(before);
    return 0;
}
