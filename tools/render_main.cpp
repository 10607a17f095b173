// kextbar-render: plays a script of host actions on the platform and writes
// the pictures it asks for, plus the trace of the owner's notifications.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "picture.h"
#include "player.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

// Runs the renderer from the command line. It parses the options, reads and checks the script, and
// plays it, with the trace echoed to standard output. Files are written only when the whole script
// ran. WriteOutput makes the folders it needs, writes each picture and the trace under temporary
// names beside their targets, and renames them into place only once every one was written. Any
// error removes the temporaries. The exit status is 0 when done, 1 when a command or a file
// failed, and 2 for bad arguments or a bad script.
struct Options {
    std::string out = ".";
    std::string assets = KEXTBAR_ASSET_DIR;
    std::string trace;
    std::string script;
};

constexpr char kUsage[] =
    "usage: kextbar-render [--out DIR] [--assets DIR] [--trace FILE] SCRIPT\n"
    "  --out DIR     folder for the pictures (made when missing; default: the current folder)\n"
    "  --assets DIR  folder of the strips that the script names without a leading '/'\n"
    "                (default: the glyph strips of this build)\n"
    "  --trace FILE  also write the trace to FILE\n"
    "The trace goes to the standard output as it happens. Pictures and the trace file are\n"
    "written only when the whole script has run: a bad line costs no file.\n"
    "Exit status: 0 done, 1 a command failed or a file could not be written, 2 bad arguments\n"
    "or a bad script.\n";

// 0: go on; 1: help given; 2: bad arguments.
int ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 1;
        }
        // An option needs the next argument as its value. The first bare argument not starting
        // with '-' is the script. A second bare argument, an unknown option or a trailing "--out"
        // with no value is an error.
        std::string* value = arg == "--out"      ? &options->out
                             : arg == "--assets" ? &options->assets
                             : arg == "--trace"  ? &options->trace
                                                 : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (!value && options->script.empty() && !arg.empty() && arg[0] != '-') {
            options->script = arg;
        } else {
            std::cerr << "kextbar-render: unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (options->script.empty()) {
        std::cerr << "kextbar-render: no script given\n" << kUsage;
        return 2;
    }
    return 0;
}

// A file made under a temporary name, renamed into place once every file
// of the run has been made; removed if the run's output fails.
struct Pending {
    std::string temporary;
    std::string final;
};

// For "out/a.png" and pid 42 this gives "out/.a.png.tmp42". It sits in the target's own folder, so
// the final rename stays within one directory.
std::string TemporaryName(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".tmp" + std::to_string(getpid())))
        .string();
}

bool WriteText(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    // The stream is closed before the check, so errors from flushing the last lines also count.
    if (!out) *error = path + ": cannot write";
    return static_cast<bool>(out);
}

void RemoveAll(const std::vector<Pending>& files) {
    std::error_code ignored;
    for (const Pending& f : files) fs::remove(f.temporary, ignored);
}

int WriteOutput(const Options& options, const render::Run& run) {
    std::vector<Pending> files;
    std::string error;
    std::error_code ec;
    // The folders are made only for files that go into them.
    std::vector<fs::path> folders;
    if (!run.shots.empty()) folders.push_back(options.out);
    if (!options.trace.empty()) folders.push_back(fs::path(options.trace).parent_path());
    for (const fs::path& folder : folders) {
        // A trace path with no folder part has an empty parent and needs no folder. After the
        // first error no more folders are made.
        if (folder.empty() || !error.empty()) continue;
        fs::create_directories(folder, ec);
        if (ec) error = folder.string() + ": " + ec.message();
    }
    // Stops at the first failed picture. That file is already in files, so RemoveAll also clears
    // its partial temporary.
    for (size_t i = 0; error.empty() && i < run.shots.size(); ++i) {
        const std::string path = (fs::path(options.out) / run.shots[i].file).string();
        files.push_back({TemporaryName(path), path});
        render::WritePng(files.back().temporary, run.shots[i].picture, &error);
    }
    if (error.empty() && !options.trace.empty()) {
        files.push_back({TemporaryName(options.trace), options.trace});
        WriteText(files.back().temporary, run.trace, &error);
    }
    // Renames happen only if every temporary was written, in the order the files were made.
    for (const Pending& f : files) {
        if (!error.empty()) break;
        fs::rename(f.temporary, f.final, ec);
        if (ec) error = f.final + ": " + ec.message();
    }
    if (!error.empty()) {
        RemoveAll(files);
        std::cerr << "kextbar-render: " << error << '\n';
        return 1;
    }
    std::cerr << "kextbar-render: " << run.shots.size() << " picture"
              << (run.shots.size() == 1 ? "" : "s") << " in " << options.out;
    if (!options.trace.empty()) std::cerr << ", trace in " << options.trace;
    std::cerr << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // ParseOptions returns 1 after --help, which exits with 0; its 2 exits with 2.
    if (const int result = ParseOptions(argc, argv, &options)) return result == 1 ? 0 : 2;

    std::ifstream in(options.script);
    if (!in) {
        std::cerr << "kextbar-render: cannot read " << options.script << '\n';
        return 2;
    }
    const render::Script script = render::ParseScript(in, options.script);
    if (!script.errors.empty()) {
        for (const std::string& e : script.errors) std::cerr << e << '\n';
        std::cerr << "kextbar-render: nothing written\n";
        return 2;
    }
    // The trace goes to standard output live; the pictures and the trace file wait for
    // WriteOutput.
    const render::Run run = render::Play(script, options.script, options.assets, &std::cout);
    if (!run.error.empty()) {
        std::cerr << run.error << "\nkextbar-render: nothing written\n";
        return 1;
    }
    return WriteOutput(options, run);
}
