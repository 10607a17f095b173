// The scripted life of two toolbars under one owner: creation, strips,
// records added, inserted and deleted, every look painted, a change of
// the system colours, a click, discarded strips, destruction. It can run
// with one allocating call scheduled to fail; every step then checks that
// the toolbars are either as the life made them or cleanly refused that
// one change, and the end checks that nothing was left behind.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "w16test.h"

namespace sweep {

using OpCounts = std::array<unsigned long, W16_OP_COUNT>;

// Calls of every allocating operation so far.
OpCounts CountCalls();

// Call k (1 = the first) of operation `op` within the life fails.
struct Fault {
    int op;
    unsigned k;
};

struct StepRecord {
    std::string name;
    OpCounts calls;  // made by this step
};

struct LifeResult {
    std::vector<StepRecord> steps;
    // Each check that failed, as "<step>: <what>".
    std::vector<std::string> problems;
    // Changes the toolbars refused because of the failure.
    std::vector<std::string> refusals;
};

LifeResult RunLife(const std::optional<Fault>& fault);

}  // namespace sweep
