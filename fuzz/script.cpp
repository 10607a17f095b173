// Fuzz target: the headless renderer's script reader, and the player for
// the scripts it accepts.
//
// The input is a script. Reading it must never fail other than by listing
// errors, each naming the script and a line of it, in line order; the
// commands come in line order too. A script without errors is then played
// on the platform as the renderer would play it, with two changes that
// keep a run local and quick: every strip file is one of the build's own
// strips, and every picture is taken at scale 1. Playing must leave
// nothing behind in the platform.
#include "script.h"

#include <sstream>
#include <string>
#include <variant>

#include "fuzz_host.h"
#include "player.h"

namespace {

using fuzz::Check;

// Which of the build's strips stands in for a named file.
std::string OwnStrip(const std::string& file) {
    return file.find("extra") != std::string::npos ? "extra.bmp" : "main.bmp";
}

void CheckErrors(const render::Script& script, int lines) {
    int last = 0;
    for (const std::string& error : script.errors) {
        Check(error.rfind("fuzz:", 0) == 0, "an error names the script");
        const int line = std::atoi(error.c_str() + 5);
        Check(line >= 1 && line <= lines, "an error names a line of the script");
        Check(line >= last, "errors come in line order");
        last = line;
    }
    last = 0;
    for (const render::Command& command : script.commands) {
        Check(command.line >= 1 && command.line <= lines, "a command comes from a line");
        Check(command.line >= last, "commands come in line order");
        last = command.line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartHost();
    fuzz::ResetColours();
    fuzz::Pump();
    const fuzz::LiveCounts before = fuzz::CountLive();

    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    {
        std::istringstream counter(text);
        for (std::string line; std::getline(counter, line);) ++lines;
    }
    std::istringstream in(text);
    render::Script script = render::ParseScript(in, "fuzz");
    CheckErrors(script, lines);
    if (!script.errors.empty()) return 0;

    for (render::Command& command : script.commands) {
        if (auto* toolbar = std::get_if<render::ToolbarAction>(&command.action))
            toolbar->strip = OwnStrip(toolbar->strip);
        if (auto* strip = std::get_if<render::StripAction>(&command.action))
            strip->file = OwnStrip(strip->file);
        if (auto* shot = std::get_if<render::ShotAction>(&command.action)) shot->scale = 1;
    }
    render::Play(script, "fuzz", KEXTBAR_ASSET_DIR, nullptr);

    fuzz::ResetColours();
    fuzz::Pump();
    fuzz::CheckNothingLeft(before);
    return 0;
}
