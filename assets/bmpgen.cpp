// bmpgen: turns the text form of a glyph strip into its 16-colour .bmp and, on request, a C
// header naming the glyph indexes.
//
//   bmpgen [--prefix PREFIX] [--header FILE.h] SOURCE.txt OUTPUT.bmp
//
// Faults in the source are reported as "SOURCE.txt:line[:column]: message". Outputs are
// written beside their final names and renamed into place only when all of them are complete,
// so a failed run leaves earlier outputs as they were.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "glyph_output.h"
#include "glyph_source.h"

namespace {

struct Options {
    std::string prefix = "GLYPH_";
    std::string header;
    std::string source;
    std::string bitmap;
};

int Usage() {
    std::cerr << "usage: bmpgen [--prefix PREFIX] [--header FILE.h] SOURCE.txt OUTPUT.bmp\n";
    return 2;
}

// The prefix begins every enum name, so it must begin an identifier and may hold only
// letters, digits and '_'.
bool IsIdentifierStart(const std::string& prefix) {
    if (prefix.empty() || std::isdigit(static_cast<unsigned char>(prefix[0]))) return false;
    for (char c : prefix) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

bool ParseArgs(int argc, char** argv, Options* options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--prefix" || arg == "--header") && i + 1 < argc) {
            (arg == "--prefix" ? options->prefix : options->header) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || !IsIdentifierStart(options->prefix)) return false;
    options->source = positional[0];
    options->bitmap = positional[1];
    return true;
}

// KEXTBAR_ and the file's base name in capitals, anything but letters and digits made '_'.
std::string GuardFor(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    std::string guard = "KEXTBAR_";
    for (char c : base) {
        unsigned char u = static_cast<unsigned char>(c);
        guard += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return guard;
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

struct PendingFile {
    std::string path;
    std::string bytes;
};

std::string TempName(const std::string& path) { return path + ".tmp"; }

bool WriteTemp(const PendingFile& file) {
    std::ofstream out(TempName(file.path), std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "bmpgen: cannot write " << TempName(file.path) << "\n";
        return false;
    }
    return true;
}

// All temporary files first, then the renames: a fault before the first rename leaves every
// output untouched.
bool WriteAll(const std::vector<PendingFile>& files) {
    bool ok = true;
    for (const PendingFile& file : files) {
        if (!WriteTemp(file)) {
            ok = false;
            break;
        }
    }
    for (const PendingFile& file : files) {
        if (ok && std::rename(TempName(file.path).c_str(), file.path.c_str()) != 0) {
            std::cerr << "bmpgen: cannot rename " << TempName(file.path) << " to " << file.path
                      << "\n";
            ok = false;
        }
        if (!ok) std::remove(TempName(file.path).c_str());
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, &options)) return Usage();

    std::ifstream in(options.source);
    if (!in) {
        std::cerr << "bmpgen: cannot open " << options.source << "\n";
        return 1;
    }
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    if (!glyphs::ParseGlyphSource(in, &sheet, &error)) {
        std::cerr << glyphs::FormatParseError(options.source, error) << "\n";
        return 1;
    }

    std::vector<uint8_t> bmp = glyphs::EncodeStripBmp(sheet);
    std::vector<PendingFile> files{{options.bitmap, std::string(bmp.begin(), bmp.end())}};
    if (!options.header.empty()) {
        files.push_back({options.header,
                         glyphs::GlyphEnumHeader(sheet, options.prefix, GuardFor(options.header),
                                                 BaseName(options.source))});
    }
    return WriteAll(files) ? 0 : 1;
}
