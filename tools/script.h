// The renderer's script: one host action per line, read and checked as a
// whole before anything runs, so that a bad line costs no picture.
#pragma once

#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "kextbar.h"

namespace render {

// The main window: at the screen's top-left, with a border.
struct WindowAction {
    int width;
    int height;
};

// A button or separator record. Before `toolbar` it joins the records
// that CREATETOOLBAR gets; after it, it is appended (TB_ADDBUTTONS) or,
// with an index, inserted (TB_INSERTBUTTON).
struct RecordAction {
    TBBUTTON record;
    std::string name;  // the button's name in the trace; empty for separators
    bool insert;
    int index;
};

// CREATETOOLBAR with the first strip and the records given so far.
struct ToolbarAction {
    std::string strip;
    int glyphs;
    WORD id;
};

// TB_ADDBITMAP of a further strip.
struct StripAction {
    std::string file;
    int glyphs;
};

struct DeleteAction {
    int index;
};

// TB_ENABLEBUTTON, TB_CHECKBUTTON, TB_PRESSBUTTON, TB_HIDEBUTTON or
// TB_INDETERMINATE.
struct StateBitAction {
    UINT message;
    int16_t id;
    bool on;
};

// TB_SETSTATE.
struct SetStateAction {
    int16_t id;
    BYTE state;
};

// A point in the toolbar's client area, or the centre of the first button
// that carries a command id, wherever the toolbar has laid it out by then.
struct Point {
    bool onButton;
    int x;
    int y;
    int16_t id;
};

struct MouseAction {
    enum Kind { kMove, kDown, kUp, kClick, kDoubleClick } kind;
    Point at;
};

struct SchemeAction {
    int scheme;  // index for ApplyScheme
};

// GlobalCompact: the system discards what it may.
struct CompactAction {};

enum class Area { kScreen, kMain, kToolbar };

struct ShotAction {
    std::string file;  // a plain .png name in the output folder
    int scale;
    Area area;
    bool crop;
    int x, y, width, height;  // the crop, in the area's pixels
};

// The demo application itself (its main window, toolbar, page and status
// bar) in place of `window` and `toolbar`.
struct DemoAction {};

// A key through the platform's keyboard input: the modifiers (virtual-key
// codes) go down first and up last around the key.
struct KeyAction {
    enum Kind { kPress, kDown, kUp } kind;
    std::vector<int> modifiers;
    int vk;
};

// Checks the main window's caption (GetWindowText) or the demo's status
// line against a text.
struct CheckAction {
    enum What { kCaption, kStatus } what;
    std::string text;
};

using Action = std::variant<WindowAction, RecordAction, ToolbarAction, StripAction, DeleteAction,
                            StateBitAction, SetStateAction, MouseAction, SchemeAction,
                            CompactAction, ShotAction, DemoAction, KeyAction, CheckAction>;

struct Command {
    int line;
    Action action;
};

struct Script {
    std::vector<Command> commands;
    std::vector<std::string> errors;  // "<name>:<line>: <what>", in line order
};

// Reads a whole script; `name` is how errors name it. The commands are
// meaningful only when there is no error.
Script ParseScript(std::istream& in, const std::string& name);

// The largest scale factor of a shot.
constexpr int kMaxScale = 16;

}  // namespace render
