// Playing a checked script on the platform: a main window and its toolbar
// driven as a host would drive them, pictures taken at the shots and the
// owner's notifications kept as a trace.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "picture.h"
#include "script.h"

namespace render {

struct Shot {
    std::string file;
    Picture picture;
};

struct Run {
    std::vector<Shot> shots;
    std::vector<std::string> trace;
    std::string error;  // "<name>:<line>: <what>" when a command failed; the run stops there
};

// Relative strip files are taken from assetDir. Each trace line also goes
// to `live`, when given, as it happens. Everything the run made in the
// platform is gone again when this returns.
Run Play(const Script& script, const std::string& name, const std::string& assetDir,
         std::ostream* live);

}  // namespace render
