// The demo in a native window: SDL2 shows the platform's screen scaled by a
// whole factor and turns the mouse into the platform's input; the demo body
// itself runs unchanged inside the platform's message loop.
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo_app.h"
#include "schemes.h"
#include "w16host.h"

namespace {

constexpr int kMaxScale = 8;
// The exit status that tells a script to show the demo some other way.
constexpr int kNoWindow = 3;

struct Options {
    int scale = 2;
    const char* assetDir = KEXTBAR_ASSET_DIR;
};

struct Frontend {
    int scale = 2;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool ready = false;
    bool uploaded = false;  // the texture holds the whole screen once
};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: kextbar-demo [--scale N] [--assets DIR]\n"
                 "  --scale N     show each screen pixel as N x N pixels (1 to %d, default 2)\n"
                 "  --assets DIR  folder holding the glyph strips main.bmp and extra.bmp\n"
                 "keys: 1 to %d switch colour schemes, Esc quits; Ctrl+N, O, S, B, I, U,\n"
                 "L, E, R, Z, Y and F1 are the demo's shortcuts\n"
                 "exit status: 0 done, 1 the demo could not start, 2 bad arguments,\n"
                 "3 no window could be opened (no display)\n",
                 kMaxScale, SchemeCount());
}

// 0: go on; 1: exit successfully (help); 2: bad arguments.
int ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            Usage(stdout);
            return 1;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "kextbar-demo: unknown or incomplete option '%s'\n", arg);
            Usage(stderr);
            return 2;
        }
        const char* value = argv[++i];
        if (std::strcmp(arg, "--scale") == 0) {
            char* end = nullptr;
            const long scale = std::strtol(value, &end, 10);
            if (*value == 0 || *end != 0 || scale < 1 || scale > kMaxScale) {
                std::fprintf(stderr, "kextbar-demo: --scale wants a whole number from 1 to %d\n",
                             kMaxScale);
                return 2;
            }
            options->scale = static_cast<int>(scale);
        } else if (std::strcmp(arg, "--assets") == 0) {
            options->assetDir = value;
        } else {
            std::fprintf(stderr, "kextbar-demo: unknown option '%s'\n", arg);
            Usage(stderr);
            return 2;
        }
    }
    return 0;
}

void PrintLine(void*, const char* line) { std::printf("%s\n", line); }

// At most this many damage rectangles per upload; the platform merges any
// more into the last.
constexpr int kMaxDamage = 32;

void Present(Frontend* fe) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    // The screen's COLORREF pixels are the bytes R, G, B, 0: what SDL calls
    // XBGR8888 on a little-endian machine. The first time the whole screen
    // is uploaded; after that only what was drawn since (the damage).
    const int pitch = screen.pitch * static_cast<int>(sizeof(uint32_t));
    RECT damage[kMaxDamage];
    const int count = W16TakeScreenDamage(damage, kMaxDamage);
    if (!fe->uploaded) {
        SDL_UpdateTexture(fe->texture, nullptr, screen.pixels, pitch);
        fe->uploaded = true;
    } else {
        for (int i = 0; i < count; ++i) {
            const RECT& r = damage[i];
            const SDL_Rect part{r.left, r.top, r.right - r.left, r.bottom - r.top};
            SDL_UpdateTexture(
                fe->texture, &part,
                screen.pixels + static_cast<std::ptrdiff_t>(r.top) * screen.pitch + r.left, pitch);
        }
    }
    SDL_RenderClear(fe->renderer);
    SDL_RenderCopy(fe->renderer, fe->texture, nullptr, nullptr);
    SDL_RenderPresent(fe->renderer);
    if (!fe->ready) {
        fe->ready = true;
        std::printf("ready\n");
    }
}

int Clamp(int v, int hi) { return v < 0 ? 0 : v >= hi ? hi - 1 : v; }

void InjectMouse(const Frontend* fe, int kind, int x, int y) {
    W16InjectMouse(kind, Clamp(x / fe->scale, W16_SCREEN_WIDTH),
                   Clamp(y / fe->scale, W16_SCREEN_HEIGHT));
}

// The platform's virtual-key code for an SDL key, or 0 for a key the demo
// does not take.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<int>(key - SDLK_F1);
    static const struct {
        SDL_Keycode sdl;
        int vk;
    } kKeys[] = {
        {SDLK_LCTRL, VK_LCONTROL}, {SDLK_RCTRL, VK_RCONTROL}, {SDLK_LSHIFT, VK_LSHIFT},
        {SDLK_RSHIFT, VK_RSHIFT},  {SDLK_LALT, VK_LMENU},     {SDLK_RALT, VK_RMENU},
        {SDLK_RETURN, VK_RETURN},  {SDLK_SPACE, VK_SPACE},    {SDLK_TAB, VK_TAB},
        {SDLK_BACKSPACE, VK_BACK}, {SDLK_LEFT, VK_LEFT},      {SDLK_RIGHT, VK_RIGHT},
        {SDLK_UP, VK_UP},          {SDLK_DOWN, VK_DOWN},      {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},        {SDLK_PAGEUP, VK_PRIOR},   {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_INSERT, VK_INSERT},  {SDLK_DELETE, VK_DELETE},
    };
    for (const auto& k : kKeys)
        if (k.sdl == key) return k.vk;
    return 0;
}

// Handles one SDL event; false when the demo should end.
bool Handle(const Frontend* fe, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool down = e.type == SDL_KEYDOWN;
            if (key == SDLK_ESCAPE) return !down;
            // 1 to 4 without Ctrl are the front end's: the colour schemes.
            const int scheme = static_cast<int>(key - SDLK_1);
            if (key >= SDLK_1 && scheme < SchemeCount() && !(e.key.keysym.mod & KMOD_CTRL)) {
                if (down && ApplyScheme(scheme)) std::printf("scheme %s\n", SchemeName(scheme));
                return true;
            }
            if (const int vk = VirtualKey(key)) W16InjectKey(vk, down ? TRUE : FALSE);
            return true;
        }
        case SDL_MOUSEMOTION:
            InjectMouse(fe, W16_MOUSE_MOVE, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                InjectMouse(fe, e.type == SDL_MOUSEBUTTONDOWN ? W16_MOUSE_LDOWN : W16_MOUSE_LUP,
                            e.button.x, e.button.y);
            return true;
        default:
            return true;
    }
}

// The platform calls this when its queue is empty and nothing needs
// painting: show the screen, then wait for the next input.
BOOL Idle(void* context) {
    Frontend* fe = static_cast<Frontend*>(context);
    Present(fe);
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) return FALSE;
    do {
        if (!Handle(fe, e)) return FALSE;
        // The key state (GetKeyState) follows each key as it is injected:
        // the demo takes a key's message before the next key comes, so
        // that Ctrl is still down when the letter pressed with it arrives.
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) break;
    } while (SDL_PollEvent(&e));
    return TRUE;
}

bool OpenWindow(Frontend* fe) {
    fe->window = SDL_CreateWindow("KEXTBAR demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  W16_SCREEN_WIDTH * fe->scale, W16_SCREEN_HEIGHT * fe->scale, 0);
    if (!fe->window) return false;
    fe->renderer = SDL_CreateRenderer(fe->window, -1, SDL_RENDERER_SOFTWARE);
    if (!fe->renderer) return false;
    // Whole-number scaling of single pixels: no smoothing.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    fe->texture =
        SDL_CreateTexture(fe->renderer, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                          W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT);
    return fe->texture != nullptr;
}

void CloseWindow(Frontend* fe) {
    if (fe->texture) SDL_DestroyTexture(fe->texture);
    if (fe->renderer) SDL_DestroyRenderer(fe->renderer);
    if (fe->window) SDL_DestroyWindow(fe->window);
}

}  // namespace

int main(int argc, char** argv) {
    // The trace is read line by line by whoever runs the demo.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (const int result = ParseOptions(argc, argv, &options)) return result == 1 ? 0 : 2;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kextbar-demo: cannot start SDL: %s\n", SDL_GetError());
        return kNoWindow;
    }
    Frontend fe;
    fe.scale = options.scale;
    int result = 1;
    if (!OpenWindow(&fe)) {
        std::fprintf(stderr, "kextbar-demo: cannot open a window: %s\n", SDL_GetError());
        result = kNoWindow;
    } else {
        const DEMOHOST host = {options.assetDir, PrintLine, nullptr};
        if (!DemoInit(&host)) {
            std::fprintf(stderr, "kextbar-demo: %s\n", DemoError());
        } else {
            W16SetIdleHandler(Idle, &fe);
            result = DemoMessageLoop();
            W16SetIdleHandler(nullptr, nullptr);
            DemoExit();
        }
    }
    CloseWindow(&fe);
    SDL_Quit();
    return result;
}
