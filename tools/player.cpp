// The host that a script drives.
#include "player.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "demo_app.h"
#include "model/row.h"
#include "schemes.h"
#include "trace.h"
#include "w16host.h"

namespace render {
namespace {

// Plays a parsed script on the platform. Play runs Prepare first, which sets the clock, creates a
// module, loads every strip the script names as bitmap resources numbered 1, 2 and so on in script
// order, and registers the main window class. Each command then reaches its Do overload through
// std::visit. Any failure throws CommandFailed, which Play turns into a "name:line: what" error
// that ends the run. The static current_ lets OwnerProc, which the platform calls without a
// Player, add WM_COMMAND and WM_MENUSELECT to the trace and pass WM_SIZE on to the toolbar.
constexpr char kMainClass[] = "KextbarRender";
constexpr DWORD kStartTime = 100000;
// Presses a second apart never make a double click.
constexpr DWORD kPressInterval = 1000;
// A double click's second press comes 100 ms after the first, against kPressInterval for every
// other press.
constexpr DWORD kDoubleClickGap = 100;

// The button row's top and a button's size, as the toolbar lays them out.

struct CommandFailed {
    std::string what;
};

// Thrown from any depth of a command or of Prepare, and caught only in Play, so the commands after
// a failing one never run.
[[noreturn]] void Fail(const std::string& what) { throw CommandFailed{what}; }

class Player {
public:
    Player(const std::string& assetDir, std::ostream* live) : assetDir_(assetDir), live_(live) {}

    // After DemoExit, main_ is cleared, so DestroyWindow only gets a window this Player made
    // itself. Pumping after destruction dispatches the messages it queued before the class is
    // unregistered and the module destroyed. current_ is cleared so that OwnerProc ignores
    // anything later.
    ~Player() {
        if (demo_) {
            DemoExit();
            main_ = 0;
        }
        if (main_) DestroyWindow(main_);
        Pump();
        if (classRegistered_) UnregisterClass(kMainClass, module_);
        if (module_) W16DestroyModule(module_);
        current_ = nullptr;
    }

    Run Play(const Script& script, const std::string& name) {
        // Set before Prepare so that OwnerProc can reach this Player for every message of the run.
        current_ = this;
        int line = 0;
        try {
            Prepare(script, &line);
            for (const Command& command : script.commands) {
                line = command.line;
                std::visit([this](const auto& action) { Do(action); }, command.action);
            }
        } catch (const CommandFailed& e) {
            run_.error = name + ":" + std::to_string(line) + ": " + e.what;
        }
        // run_ is moved out, so a Player plays a single script.
        return std::move(run_);
    }

private:
    // Everything that can be checked before the first command runs: the
    // module with every strip the script names, and the main window class.
    void Prepare(const Script& script, int* line) {
        // Press times count up from kStartTime, so the first press is already a full
        // kPressInterval after the start.
        W16SetTime(clock_);
        module_ = W16CreateModule("KEXTREND");
        if (!module_) Fail("cannot create the renderer's module");
        WORD id = 0;
        for (const Command& command : script.commands) {
            *line = command.line;
            // Ids count toolbar and strip commands in script order. Do(ToolbarAction) and
            // Do(StripAction) replay the same count with strips_, so each one loads the strip that
            // was numbered for it here.
            if (const auto* toolbar = std::get_if<ToolbarAction>(&command.action))
                LoadStrip(toolbar->strip, ++id);
            else if (const auto* strip = std::get_if<StripAction>(&command.action))
                LoadStrip(strip->file, ++id);
        }
        *line = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = module_;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        // A system colour index plus one stands for that colour's brush in a window class.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kMainClass;
        classRegistered_ = RegisterClass(&wc);
        if (!classRegistered_) Fail("cannot register the main window class");
    }

    void LoadStrip(const std::string& file, WORD id) {
        // A path starting with '/' is used as it is; any other path, such as "std.bmp", becomes
        // assetDir_ + "/std.bmp".
        const std::string path = !file.empty() && file[0] == '/' ? file : assetDir_ + "/" + file;
        const int error = W16AddBitmapResourceFile(module_, id, path.c_str());
        if (error != W16_OK) Fail("cannot load strip " + path + ": " + W16ErrorText(error));
    }

    // ------------------------------------------------------------ actions

    void Do(const WindowAction& a) {
        // As in any host: a parent that painted over its children would
        // cover the toolbar's immediate paints with its own later ones.
        main_ = CreateWindow(kMainClass, "KEXTBAR render", WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN,
                             0, 0, a.width, a.height, 0, 0, module_, nullptr);
        if (!main_) Fail("cannot create the main window");
        // Dispatches the creation's messages and paints before the next command.
        Pump();
    }

    void Do(const DemoAction&) {
        // The Player is the demo's context pointer, which DemoTrace casts back to add the demo's
        // lines to this run's trace.
        const DEMOHOST host = {assetDir_.c_str(), DemoTrace, this};
        main_ = DemoInit(&host);
        if (!main_) Fail(std::string("the demo cannot start: ") + DemoError());
        demo_ = true;
        // Later record, mouse and shot commands act on the demo's toolbar.
        toolbar_ = DemoToolbar();
        Pump();
    }

    void Do(const KeyAction& a) {
        // Modifiers go down in order before the key and come up in reverse after it. For
        // Ctrl+Shift+S: Ctrl, Shift and S down, then S, Shift and Ctrl up. kDown leaves them all
        // held, and kUp releases them without pressing.
        if (a.kind != KeyAction::kUp)
            for (int vk : a.modifiers) Key(vk, true);
        if (a.kind != KeyAction::kUp) Key(a.vk, true);
        if (a.kind != KeyAction::kDown) {
            Key(a.vk, false);
            for (auto it = a.modifiers.rbegin(); it != a.modifiers.rend(); ++it) Key(*it, false);
        }
    }

    void Do(const CheckAction& a) {
        // Pumped first so that messages still queued from the last command have changed the text
        // before it is read.
        Pump();
        std::string actual;
        if (a.what == CheckAction::kCaption) {
            char text[256] = "";
            GetWindowText(main_, text, sizeof text);
            actual = text;
        } else {
            // Any check other than the caption reads the demo's status line.
            actual = DemoStatusText();
        }
        if (actual != a.text)
            Fail(std::string(a.what == CheckAction::kCaption ? "caption" : "status line") +
                 " is \"" + actual + "\", not \"" + a.text + "\"");
    }

    void Do(const RecordAction& a) {
        // emplace keeps the first name given to an id; later names for the same id are dropped.
        if (!a.name.empty()) names_.emplace(a.record.idCommand, a.name);
        TBBUTTON record = a.record;
        if (!toolbar_) {
            // Records given before the toolbar exists are passed to CREATETOOLBAR as its initial
            // buttons.
            pending_.push_back(record);
        } else if (a.insert) {
            if (!SendMessage(toolbar_, TB_INSERTBUTTON, static_cast<WPARAM>(a.index),
                             reinterpret_cast<LPARAM>(&record)))
                Fail("TB_INSERTBUTTON failed");
        } else if (!SendMessage(toolbar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&record))) {
            Fail("TB_ADDBUTTONS failed");
        }
    }

    void Do(const ToolbarAction& a) {
        // ++strips_ picks the strip that Prepare numbered for this command.
        toolbar_ = CREATETOOLBAR(main_, WS_VISIBLE, a.id, a.glyphs, module_, ++strips_,
                                 pending_.empty() ? nullptr : pending_.data(),
                                 static_cast<int>(pending_.size()));
        if (!toolbar_) Fail("CREATETOOLBAR failed");
        // Cleared only after success, so the next toolbar command starts with no held records.
        pending_.clear();
        Pump();
    }

    void Do(const StripAction& a) {
        // A negative result means the toolbar refused the strip. MAKELPARAM packs the module
        // handle with the strip's resource id.
        if (SendMessage(toolbar_, TB_ADDBITMAP, static_cast<WPARAM>(a.glyphs),
                        MAKELPARAM(module_, ++strips_)) < 0)
            Fail("TB_ADDBITMAP failed");
    }

    void Do(const DeleteAction& a) {
        if (!SendMessage(toolbar_, TB_DELETEBUTTON, static_cast<WPARAM>(a.index), 0))
            Fail("no record at index " + std::to_string(a.index));
    }

    void Do(const StateBitAction& a) {
        if (!SendMessage(toolbar_, a.message, static_cast<WPARAM>(a.id), MAKELPARAM(a.on, 0)))
            Fail("no button has id " + std::to_string(a.id));
    }

    void Do(const SetStateAction& a) {
        if (!SendMessage(toolbar_, TB_SETSTATE, static_cast<WPARAM>(a.id), a.state))
            Fail("no button has id " + std::to_string(a.id));
    }

    void Do(const MouseAction& a) {
        // Injection takes screen coordinates, so the toolbar client point is converted and
        // rejected if it falls off the screen.
        POINT pt = ToolbarPoint(a.at);
        ClientToScreen(toolbar_, &pt);
        if (pt.x < 0 || pt.y < 0 || pt.x >= W16_SCREEN_WIDTH || pt.y >= W16_SCREEN_HEIGHT) {
            std::ostringstream msg;
            msg << "the point is off the screen, at (" << pt.x << ", " << pt.y << ")";
            Fail(msg.str());
        }
        switch (a.kind) {
            case MouseAction::kMove:
                Inject(W16_MOUSE_MOVE, pt);
                break;
            case MouseAction::kDown:
                Press(pt, kPressInterval);
                break;
            case MouseAction::kUp:
                Inject(W16_MOUSE_LUP, pt);
                break;
            case MouseAction::kClick:
                Press(pt, kPressInterval);
                Inject(W16_MOUSE_LUP, pt);
                break;
            case MouseAction::kDoubleClick:
                Press(pt, kPressInterval);
                Inject(W16_MOUSE_LUP, pt);
                // The second press comes kDoubleClickGap after the first, so the pair counts as a
                // double click.
                Press(pt, kDoubleClickGap);
                Inject(W16_MOUSE_LUP, pt);
                break;
        }
    }

    void Do(const SchemeAction& a) { ApplyScheme(a.scheme); }

    void Do(const CompactAction&) { GlobalCompact(0); }

    void Do(const ShotAction& a) {
        Pump();
        // Defaults to the whole screen. kMain takes the window rectangle with its border, and
        // kToolbar is clipped to the parent's client area; both are then clipped to the screen.
        RECT area{0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT};
        if (a.area == Area::kMain) {
            GetWindowRect(main_, &area);
        } else if (a.area == Area::kToolbar) {
            // Only the part inside the parent's client area shows.
            GetWindowRect(toolbar_, &area);
            RECT client;
            GetClientRect(main_, &client);
            POINT origin{0, 0};
            ClientToScreen(main_, &origin);
            Intersect(&area,
                      RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
        }
        Intersect(&area, RECT{0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT});
        if (area.right <= area.left || area.bottom <= area.top)
            Fail("the window is not on the screen");
        if (a.crop) {
            const int width = area.right - area.left, height = area.bottom - area.top;
            // The crop is relative to the clipped area. With a 200 x 30 area, x = 190 and width =
            // 20 reach 210 and fail.
            if (a.x + a.width > width || a.y + a.height > height) {
                std::ostringstream msg;
                msg << "the crop reaches past the " << width << " x " << height << " picture";
                Fail(msg.str());
            }
            area = RECT{area.left + a.x, area.top + a.y, area.left + a.x + a.width,
                        area.top + a.y + a.height};
        }
        run_.shots.push_back(Shot{a.file, CaptureScreen(area.left, area.top, area.right - area.left,
                                                        area.bottom - area.top, a.scale)});
    }

    // -------------------------------------------------------------- helpers

    static void Intersect(RECT* r, const RECT& with) {
        r->left = std::max(r->left, with.left);
        r->top = std::max(r->top, with.top);
        r->right = std::min(r->right, with.right);
        r->bottom = std::min(r->bottom, with.bottom);
    }

    // The centre of the first button with the id, placed by the toolbar's
    // own walk over its row.
    POINT ToolbarPoint(const Point& at) const {
        // A plain point is taken as toolbar client coordinates as it is.
        if (!at.onButton) return POINT{at.x, at.y};
        const int count = static_cast<int>(SendMessage(toolbar_, TB_BUTTONCOUNT, 0, 0));
        std::vector<TBBUTTON> records(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SendMessage(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&records[static_cast<size_t>(i)]));
        }
        // Separators are skipped, because their idCommand field does not name a button.
        const auto first = std::find_if(records.begin(), records.end(), [&](const TBBUTTON& b) {
            return !kextbar::IsSeparator(b) && b.idCommand == at.id;
        });
        if (first == records.end()) Fail("no button has id " + std::to_string(at.id));
        if (kextbar::IsHidden(*first))
            Fail("the button with id " + std::to_string(at.id) + " is hidden");
        const int iRecord = static_cast<int>(first - records.begin());
        std::optional<POINT> centre;
        // WalkRow lays out the records as the toolbar does; returning false stops it at the record
        // found. The centre is xLeft + kButtonWidth / 2 - 1 across and half a button height below
        // kRowTop.
        kextbar::WalkRow(records.data(), count, [&](const kextbar::RowItem& it) {
            if (it.iRecord != iRecord) return true;
            centre = POINT{it.xLeft + kextbar::kButtonWidth / 2 - 1,
                           kextbar::kRowTop + kextbar::kButtonHeight / 2};
            return false;
        });
        return *centre;
    }

    void Press(POINT pt, DWORD after) {
        // The clock only moves forward, by each press's interval, so presses are spaced by their
        // own gaps and not by real time.
        clock_ += after;
        W16SetTime(clock_);
        Inject(W16_MOUSE_LDOWN, pt);
    }

    static void Key(int vk, bool down) {
        W16InjectKey(vk, down ? TRUE : FALSE);
        Pump();
    }

    void Inject(int kind, POINT pt) {
        W16InjectMouse(kind, pt.x, pt.y);
        Pump();
    }

    static void Pump() {
        MSG msg;
        // A window that never validates would keep this going for ever.
        for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i)
            DispatchMessage(&msg);
    }

    static const char* NameOf(void* self, int id) {
        const auto& names = static_cast<Player*>(self)->names_;
        // Ids arrive as int and are narrowed to int16_t to match the keys of names_.
        const auto it = names.find(static_cast<int16_t>(id));
        return it == names.end() ? nullptr : it->second.c_str();
    }

    static void DemoTrace(void* self, const char* line) {
        Player* player = static_cast<Player*>(self);
        player->run_.trace.push_back(line);
        if (player->live_) *player->live_ << line << std::endl;
    }

    void Trace(UINT msg, WPARAM wParam, LPARAM lParam) {
        char line[160];
        // When FormatToolbarTrace returns false, the message is left out of the trace and of the
        // live output.
        if (!FormatToolbarTrace(line, sizeof line, msg, wParam, lParam, NameOf, this)) return;
        run_.trace.push_back(line);
        if (live_) *live_ << line << std::endl;
    }

    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // current_ is null after the destructor, so late messages fall through without touching a
        // Player.
        Player* self = current_;
        switch (msg) {
            case WM_COMMAND:
            case WM_MENUSELECT:
                if (self) self->Trace(msg, wParam, lParam);
                return 0;
            case WM_SIZE:
                // The parent's new size is passed on so that the toolbar can fit itself to it.
                if (self && self->toolbar_) SendMessage(self->toolbar_, WM_SIZE, wParam, lParam);
                return 0;
            default:
                return DefWindowProc(hwnd, msg, wParam, lParam);
        }
    }

    static Player* current_;

    std::string assetDir_;
    std::ostream* live_;
    Run run_;
    HINSTANCE module_ = 0;
    bool classRegistered_ = false;
    bool demo_ = false;
    HWND main_ = 0;
    HWND toolbar_ = 0;
    WORD strips_ = 0;
    std::vector<TBBUTTON> pending_;
    std::map<int16_t, std::string> names_;
    DWORD clock_ = kStartTime;
};

Player* Player::current_ = nullptr;

}  // namespace

Run Play(const Script& script, const std::string& name, const std::string& assetDir,
         std::ostream* live) {
    // The Player is destroyed before the Run returns, which removes everything the run made in the
    // platform.
    Player player(assetDir, live);
    return player.Play(script, name);
}

}  // namespace render
