// Reading a script: tokens, numbers in range, and the order rules (one main
// window first, one toolbar, toolbar commands only once it exists).
#include "script.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "schemes.h"
#include "w16host.h"

namespace render {
namespace {

// A line's complaint, thrown to the line loop and reported with its number.
struct LineError {
    // The bare message; ParseScript adds the "<name>:<line>: " prefix when it catches it.
    std::string what;
};

// Throws out of Tokens or Parser::Line to the catch in ParseScript, which drops the rest of the
// line and goes on with the next one.
[[noreturn]] void Fail(const std::string& what) { throw LineError{what}; }

// Whole numbers in decimal, or in hexadecimal after 0x.
long Number(const std::string& token, long lo, long hi, const char* what) {
    const char* begin = token.c_str();
    char* end = nullptr;
    // strtol sets errno only on overflow and never clears it, so a stale ERANGE would reject a
    // good number without this reset.
    errno = 0;
    // The prefix counts only with a digit place after it. "0x" alone goes to base 10, where strtol
    // stops at 'x' and the *end test rejects it.
    const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    // Example: "0x1F" parses "1F" in base 16 to 31, and "-12" parses in base 10 to -12. Whether
    // either passes depends on lo and hi.
    const long value = std::strtol(hex ? begin + 2 : begin, &end, hex ? 16 : 10);
    // An empty token leaves end on the terminator, so only the explicit empty test rejects it.
    // strtol would take "0x-1F" as -31, so a sign after the prefix is refused.
    const bool bad = token.empty() || *end != 0 || errno != 0 || (hex && token.size() == 2) ||
                     value < lo || value > hi || (hex && (token[2] == '-' || token[2] == '+'));
    if (bad) {
        std::ostringstream msg;
        msg << what << " '" << token << "' is not a whole number from " << lo << " to " << hi;
        Fail(msg.str());
    }
    return value;
}

int16_t Int16(const std::string& token, const char* what) {
    // Number has already held the value to the int16_t range, so the cast keeps it exactly.
    return static_cast<int16_t>(Number(token, -32768, 32767, what));
}

// Keeps the order rules across lines. Each Line call checks one tokenised line and appends at most
// one Command, or throws LineError.
class Parser {
public:
    explicit Parser(Script* script) : script_(script) {}

    // t is never empty, because ParseScript skips lines without tokens. The fixed command words
    // are tried first, then the state-bit and mouse tables.
    void Line(int number, const std::vector<std::string>& t) {
        // Stored before dispatch so that Add stamps the Command with its source line.
        line_ = number;
        const std::string& op = t[0];
        if (op == "window") return Window(t);
        // At the top level the record starts at t[0] and is not an insert; an index is given only
        // through 'insert'.
        if (op == "button" || op == "separator") return Record(t, 0, false);
        if (op == "insert") return Insert(t);
        if (op == "toolbar") return Toolbar(t);
        if (op == "strip") return Strip(t);
        if (op == "delete") return Delete(t);
        if (op == "setstate") return SetState(t);
        if (op == "scheme") return Scheme(t);
        if (op == "compact") return Compact(t);
        if (op == "shot") return Shot(t);
        if (op == "demo") return Demo(t);
        if (op == "key") return Key(t);
        if (op == "caption") return Check(t, CheckAction::kCaption);
        if (op == "status") return Check(t, CheckAction::kStatus);
        for (const auto& bit : kStateBits)
            if (op == bit.name) return StateBit(t, bit.message);
        for (const auto& mouse : kMouseKinds)
            if (op == mouse.name) return Mouse(t, mouse.kind);
        Fail("unknown command '" + op + "'");
    }

private:
    struct StateBitName {
        const char* name;
        UINT message;
    };
    // Maps a command word to the toolbar message that StateBit sends with on or off.
    static constexpr StateBitName kStateBits[] = {
        {"enable", TB_ENABLEBUTTON}, {"check", TB_CHECKBUTTON},           {"press", TB_PRESSBUTTON},
        {"hide", TB_HIDEBUTTON},     {"indeterminate", TB_INDETERMINATE},
    };
    struct MouseName {
        const char* name;
        MouseAction::Kind kind;
    };
    static constexpr MouseName kMouseKinds[] = {
        {"move", MouseAction::kMove},
        {"down", MouseAction::kDown},
        {"up", MouseAction::kUp},
        {"click", MouseAction::kClick},
        {"dblclick", MouseAction::kDoubleClick},
    };
    struct FlagName {
        const char* name;
        BYTE state;  // added to the state
        BYTE style;  // added to the style
    };
    // "check" and "group" add style bits; every other word adds one state bit. These are words
    // after a button's name, not commands.
    static constexpr FlagName kFlags[] = {
        {"check", 0, TBSTYLE_CHECK},     {"group", 0, TBSTYLE_GROUP},
        {"checked", TBSTATE_CHECKED, 0}, {"pressed", TBSTATE_PRESSED, 0},
        {"hidden", TBSTATE_HIDDEN, 0},   {"indeterminate", TBSTATE_INDETERMINATE, 0},
        {"hover", TBSTATE_HOVER, 0},
    };

    // Appends in script order. The Command's line is the line being parsed.
    void Add(Action action) { script_->commands.push_back(Command{line_, std::move(action)}); }

    // The count includes the command word itself, so 'window <w> <h>' needs exactly 3 tokens.
    static void Arity(const std::vector<std::string>& t, size_t lo, size_t hi, const char* usage) {
        if (t.size() < lo || t.size() > hi) Fail(std::string("usage: ") + usage);
    }

    // Judged by where 'toolbar' or 'demo' stands in the script, not by whether anything ran.
    void NeedToolbar(const std::string& what) const {
        if (!toolbar_) Fail("'" + what + "' needs the toolbar: put it after 'toolbar'");
    }

    void Window(const std::vector<std::string>& t) {
        Arity(t, 3, 3, "window <width> <height>");
        if (window_) Fail("there is one main window, made earlier");
        // Later lines are judged as if this one had worked: one mistake,
        // one message.
        window_ = true;
        // Each side runs from 2 up to the screen's size in that direction.
        WindowAction a{static_cast<int>(Number(t[1], 2, W16_SCREEN_WIDTH, "width")),
                       static_cast<int>(Number(t[2], 2, W16_SCREEN_HEIGHT, "height"))};
        Add(a);
    }

    // t[first] is "button" or "separator".
    void Record(const std::vector<std::string>& t, size_t first, bool insert, int index = 0) {
        // Starts with all fields zero; separators keep idCommand 0 and state 0.
        RecordAction a{TBBUTTON{0, 0, 0, 0}, "", insert, index};
        if (t[first] == "separator") {
            // Exactly one argument. The separator's width travels in iBitmap, and TBSTYLE_SEP
            // marks the record.
            if (t.size() != first + 2) Fail("usage: separator <width>");
            a.record.iBitmap = Int16(t[first + 1], "width");
            a.record.fsStyle = TBSTYLE_SEP;
        } else {
            // Glyph, id and name are required; any further words are flags for Flags.
            if (t.size() < first + 4)
                Fail(
                    "usage: button <glyph> <id> <name> [check] [group] [disabled] [checked] "
                    "[pressed] [hidden] [indeterminate] [hover] [state=<byte>]");
            a.record.iBitmap = Int16(t[first + 1], "glyph");
            a.record.idCommand = Int16(t[first + 2], "id");
            a.name = t[first + 3];
            Flags(t, first + 4, &a.record);
        }
        Add(a);
    }

    // The state starts as TBSTATE_ENABLED. "disabled" clears that bit, and state flags OR bits in.
    // Example: "check checked" gives style TBSTYLE_CHECK and state
    // TBSTATE_ENABLED|TBSTATE_CHECKED. Repeating a flag changes nothing, and with several state=
    // words the last one wins.
    static void Flags(const std::vector<std::string>& t, size_t from, TBBUTTON* record) {
        BYTE state = TBSTATE_ENABLED;
        bool stateGiven = false, flagGiven = false;
        for (size_t i = from; i < t.size(); ++i) {
            const std::string& f = t[i];
            // rfind at position 0 is a prefix test, so "state=0x20" yields the value 32.
            if (f.rfind("state=", 0) == 0) {
                record->fsState = static_cast<BYTE>(Number(f.substr(6), 0, 255, "state"));
                stateGiven = true;
                continue;
            }
            if (f == "disabled") {
                state &= static_cast<BYTE>(~TBSTATE_ENABLED);
                flagGiven = true;
                continue;
            }
            bool known = false;
            for (const FlagName& flag : kFlags) {
                if (f != flag.name) continue;
                state |= flag.state;
                record->fsStyle |= flag.style;
                // Only flags that carry state bits count, so "check" and "group" may go with
                // state=.
                flagGiven = flagGiven || flag.state != 0;
                known = true;
            }
            if (!known) Fail("unknown button flag '" + f + "'");
        }
        // Tested after the loop, so the order of the words does not matter.
        if (stateGiven && flagGiven) Fail("'state=' gives the whole state: no state flags with it");
        if (!stateGiven) record->fsState = state;
    }

    void Insert(const std::vector<std::string>& t) {
        // Checked before the toolbar rule, so a malformed line gets its usage message first.
        if (t.size() < 3 || (t[2] != "button" && t[2] != "separator"))
            Fail("usage: insert <index> button ... | insert <index> separator <width>");
        NeedToolbar("insert");
        // The index is read before Record runs, so a bad index is reported ahead of any error in
        // the record. Record reads the button or separator from t[2].
        Record(t, 2, true, static_cast<int>(Number(t[1], 0, 65535, "index")));
    }

    void Toolbar(const std::vector<std::string>& t) {
        Arity(t, 3, 4, "toolbar <strip.bmp> <glyphs> [id=<n>]");
        if (!window_) Fail("'toolbar' needs the main window: put 'window' first");
        if (toolbar_) Fail("there is one toolbar, made earlier");
        // Set before the glyph count and id are read, so a bad number still lets later toolbar
        // commands through.
        toolbar_ = true;
        // Without an id= word the toolbar's id is 1.
        ToolbarAction a{t[1], static_cast<int>(Number(t[2], 0, 32767, "glyph count")), 1};
        if (t.size() == 4) {
            // The fourth word must start with "id=". The id is the rest of that word, from 0 to
            // 65535.
            if (t[3].rfind("id=", 0) != 0) Fail("usage: toolbar <strip.bmp> <glyphs> [id=<n>]");
            a.id = static_cast<WORD>(Number(t[3].substr(3), 0, 65535, "id"));
        }
        Add(a);
    }

    void Strip(const std::vector<std::string>& t) {
        Arity(t, 3, 3, "strip <file.bmp> <glyphs>");
        NeedToolbar("strip");
        Add(StripAction{t[1], static_cast<int>(Number(t[2], 0, 32767, "glyph count"))});
    }

    void Delete(const std::vector<std::string>& t) {
        Arity(t, 2, 2, "delete <index>");
        NeedToolbar("delete");
        Add(DeleteAction{static_cast<int>(Number(t[1], 0, 65535, "index"))});
    }

    void StateBit(const std::vector<std::string>& t, UINT message) {
        // The usage names the command that was typed, e.g. "hide <id> on|off".
        Arity(t, 3, 3, (t[0] + " <id> on|off").c_str());
        NeedToolbar(t[0]);
        if (t[2] != "on" && t[2] != "off") Fail("'" + t[2] + "' is neither on nor off");
        // The message comes from kStateBits through Line; only the exact words "on" and "off"
        // pass.
        Add(StateBitAction{message, Int16(t[1], "id"), t[2] == "on"});
    }

    void SetState(const std::vector<std::string>& t) {
        Arity(t, 3, 3, "setstate <id> <byte>");
        NeedToolbar("setstate");
        Add(SetStateAction{Int16(t[1], "id"), static_cast<BYTE>(Number(t[2], 0, 255, "state"))});
    }

    void Mouse(const std::vector<std::string>& t, MouseAction::Kind kind) {
        // Example: "click on 101" aims at the button with id 101, and "click 10 5" aims at point
        // (10, 5).
        const std::string usage = t[0] + " <x> <y> | " + t[0] + " on <id>";
        Arity(t, 3, 3, usage.c_str());
        NeedToolbar(t[0]);
        Point at{false, 0, 0, 0};
        // The word "on" is tested before any number is read, so it cannot be taken for an x.
        if (t[1] == "on") {
            at.onButton = true;
            at.id = Int16(t[2], "id");
        } else {
            at.x = Int16(t[1], "x");
            at.y = Int16(t[2], "y");
        }
        Add(MouseAction{kind, at});
    }

    void Scheme(const std::vector<std::string>& t) {
        std::string names;
        // Joins the scheme names with '|'. The list appears in both the usage and the
        // unknown-scheme message.
        for (int i = 0; i < SchemeCount(); ++i) names += std::string(i ? "|" : "") + SchemeName(i);
        Arity(t, 2, 2, ("scheme " + names).c_str());
        // FindScheme gives a negative index for a name that is no scheme.
        const int scheme = FindScheme(t[1].c_str());
        if (scheme < 0) Fail("unknown scheme '" + t[1] + "' (" + names + ")");
        Add(SchemeAction{scheme});
    }

    void Compact(const std::vector<std::string>& t) {
        Arity(t, 1, 1, "compact");
        Add(CompactAction{});
    }

    static bool PlainPngName(const std::string& f) {
        // Needs at least one character before ".png" and no leading dot. ".png" fails the length
        // test and "a.png" passes.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0 || f[0] == '.') return false;
        // The character set excludes '/' and '\', so the name can never leave the output folder.
        for (char c : f) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            if (!ok) return false;
        }
        return true;
    }

    void Shot(const std::vector<std::string>& t) {
        const char* usage =
            "usage: shot <file.png> [scale <n>] [window screen|main|toolbar] [crop <x> <y> <w> "
            "<h>]";
        if (t.size() < 2) Fail(usage);
        // Defaults: scale 1, the whole screen, no crop.
        ShotAction a{t[1], 1, Area::kScreen, false, 0, 0, 0, 0};
        if (!PlainPngName(a.file))
            Fail("'" + a.file + "' is not a plain .png file name (letters, digits, '.', '_', '-')");
        // The name is taken as soon as it passes here, even if a later option on this line fails.
        if (!shots_.insert(a.file).second) Fail("'" + a.file + "' is written by an earlier shot");
        // Options come in any order as a key and its values, and a repeated key overrides the
        // earlier one.
        for (size_t i = 2; i < t.size();) {
            const std::string& key = t[i];
            const size_t values = key == "crop" ? 4 : 1;
            // Checks that all of the key's values exist. With "shot a.png crop 1 2 3" (6 tokens),
            // i is 2 and 2 + 4 >= 6, so the line fails.
            if ((key != "scale" && key != "window" && key != "crop") || i + values >= t.size())
                Fail(usage);
            if (key == "scale") {
                a.scale = static_cast<int>(Number(t[i + 1], 1, kMaxScale, "scale"));
            } else if (key == "window") {
                const std::string& w = t[i + 1];
                if (w == "screen") {
                    a.area = Area::kScreen;
                } else if (w == "main") {
                    // window_ is also true after 'demo'.
                    if (!window_) Fail("'window main' needs the main window: put 'window' first");
                    a.area = Area::kMain;
                } else if (w == "toolbar") {
                    NeedToolbar("window toolbar");
                    a.area = Area::kToolbar;
                } else {
                    Fail("unknown window '" + w + "' (screen|main|toolbar)");
                }
            } else {
                a.crop = true;
                // Each corner coordinate is bounded by the screen, and width and height by the
                // screen's size.
                a.x = static_cast<int>(Number(t[i + 1], 0, W16_SCREEN_WIDTH - 1, "crop x"));
                a.y = static_cast<int>(Number(t[i + 2], 0, W16_SCREEN_HEIGHT - 1, "crop y"));
                a.width = static_cast<int>(Number(t[i + 3], 1, W16_SCREEN_WIDTH, "crop width"));
                a.height = static_cast<int>(Number(t[i + 4], 1, W16_SCREEN_HEIGHT, "crop height"));
            }
            i += 1 + values;
        }
        Add(a);
    }

    void Demo(const std::vector<std::string>& t) {
        Arity(t, 1, 1, "demo");
        // A 'toolbar' can only follow a 'window', so testing window_ alone also rejects a toolbar
        // or a second demo before this line.
        if (window_)
            Fail(
                "'demo' makes the main window and the toolbar: no 'window' or 'toolbar' before it");
        // From here on, 'window' and 'toolbar' fail, while toolbar commands and 'status' pass.
        window_ = toolbar_ = demo_ = true;
        Add(DemoAction{});
    }

    // Key names: letters, digits, f1 to f12 and the named keys below.
    static int KeyCode(const std::string& name) {
        // Letters map to their upper-case code, so "q" gives 'Q'; digits keep their character
        // code.
        if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 'A' + (name[0] - 'a');
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
        // "f12" gives VK_F1 + 11. "f13" falls through to the table and ends as 0. "f" alone was
        // already taken as a letter.
        if (name.size() >= 2 && name[0] == 'f' &&
            name.find_first_not_of("0123456789", 1) == std::string::npos) {
            const int n = std::atoi(name.c_str() + 1);
            if (n >= 1 && n <= 12) return VK_F1 + n - 1;
        }
        static const struct {
            const char* name;
            int vk;
        } kNamed[] = {
            {"ctrl", VK_CONTROL}, {"shift", VK_SHIFT},    {"alt", VK_MENU},
            {"enter", VK_RETURN}, {"space", VK_SPACE},    {"tab", VK_TAB},
            {"esc", VK_ESCAPE},   {"backspace", VK_BACK}, {"left", VK_LEFT},
            {"right", VK_RIGHT},  {"up", VK_UP},          {"down", VK_DOWN},
            {"home", VK_HOME},    {"end", VK_END},        {"pgup", VK_PRIOR},
            {"pgdn", VK_NEXT},    {"insert", VK_INSERT},  {"delete", VK_DELETE},
        };
        for (const auto& k : kNamed)
            if (name == k.name) return k.vk;
        // 0 marks an unknown name; Key turns it into an error.
        return 0;
    }

    void Key(const std::vector<std::string>& t) {
        Arity(t, 2, 3, "key [ctrl+][shift+][alt+]<key> [down|up]");
        // Without a third word the key is a full press.
        KeyAction a{KeyAction::kPress, {}, 0};
        if (t.size() == 3) {
            if (t[2] != "down" && t[2] != "up") Fail("'" + t[2] + "' is neither down nor up");
            a.kind = t[2] == "down" ? KeyAction::kDown : KeyAction::kUp;
        }
        std::string rest = t[1];
        // Splits off a modifier at each '+' that has something after it. "ctrl+shift+a" gives
        // VK_CONTROL, VK_SHIFT and then 'A'. In "a+", the '+' is last, so the key becomes "a+" and
        // is rejected as unknown.
        for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
            const std::string modifier = rest.substr(0, plus);
            const int vk = KeyCode(modifier);
            // An empty part, as in "+a", gives 0 and fails here. A repeated modifier is pushed
            // twice.
            if (vk != VK_CONTROL && vk != VK_SHIFT && vk != VK_MENU)
                Fail("'" + modifier + "' is not a modifier (ctrl, shift, alt)");
            a.modifiers.push_back(vk);
            rest = rest.substr(plus + 1);
        }
        // The key itself may be a modifier, so "shift" alone presses shift.
        a.vk = KeyCode(rest);
        if (!a.vk)
            Fail("unknown key '" + rest +
                 "' (a to z, 0 to 9, f1 to f12, ctrl, shift, alt, enter, space, tab, esc, "
                 "backspace, left, right, up, down, home, end, pgup, pgdn, insert, delete)");
        Add(a);
    }

    void Check(const std::vector<std::string>& t, CheckAction::What what) {
        const std::string usage = t[0] + " \"<text>\"";
        Arity(t, 2, 2, usage.c_str());
        const std::string& q = t[1];
        // Tokens keeps the quotes. A lone '"' has size 1 and fails, while "\"\"" checks against
        // empty text.
        if (q.size() < 2 || q.front() != '"' || q.back() != '"') Fail("usage: " + usage);
        if (!window_) Fail("'" + t[0] + "' needs the main window: put 'window' or 'demo' first");
        // Only the demo has a status bar, so 'window' is not enough here.
        if (what == CheckAction::kStatus && !demo_)
            Fail("'status' reads the demo's status bar: put 'demo' first");
        Add(CheckAction{what, q.substr(1, q.size() - 2)});
    }

    // Not owned. It must outlive the parser, which only appends to its commands.
    Script* script_;
    int line_ = 0;
    bool demo_ = false;
    // These flags are set once a line passes its order checks, even if its numbers then fail.
    bool window_ = false;
    bool toolbar_ = false;
    // The shot file names already claimed, so no two shots write the same file.
    std::set<std::string> shots_;
};

// Words separated by blanks; a word in double quotes may hold blanks and
// '#' and keeps its quotes; '#' outside quotes starts a comment.
std::vector<std::string> Tokens(const std::string& line) {
    // A quoted token runs from its quote to the next quote, with no escapes. "\"ab\"c" gives two
    // tokens. A quote inside a plain word, as in a"b, stays part of that word.
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A '#' also ends a plain word, because find_first_of stops there: "a#b" yields only "a".
        if (c == '#') break;
        // Skipping '\r' lets scripts with CRLF line ends parse like LF ones.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        size_t end;
        if (c == '"') {
            end = line.find('"', i + 1);
            if (end == std::string::npos) Fail("a quoted text has no closing '\"'");
            ++end;
        } else {
            end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
        }
        tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

}  // namespace

// One Parser serves all lines, so the order flags carry from line to line. A bad line adds an
// error and no command, and parsing continues.
Script ParseScript(std::istream& in, const std::string& name) {
    Script script;
    Parser parser(&script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before skipping, so blank and comment lines keep the numbering true.
        ++number;
        try {
            const std::vector<std::string> tokens = Tokens(line);
            if (tokens.empty()) continue;
            parser.Line(number, tokens);
        } catch (const LineError& e) {
            // Example: a script named "a.txt" failing on its third line gives "a.txt:3: <what>".
            script.errors.push_back(name + ":" + std::to_string(number) + ": " + e.what);
        }
    }
    return script;
}

}  // namespace render
