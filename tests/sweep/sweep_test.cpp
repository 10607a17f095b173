// The fault sweep: the scripted life of two toolbars runs once without
// failures to count the allocating calls it makes, then once for every one
// of those calls with that call failing. Each run must keep every check of
// the life (toolbars as the life made them, or one change cleanly refused;
// pictures right after every full repaint that lost no call) and leave no
// window, block, GDI object or loaded resource behind.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "life.h"

namespace sweep {

void PrintTo(const Fault& f, std::ostream* os) { *os << W16OpName(f.op) << " call " << f.k; }

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

OpCounts Total(const LifeResult& life) {
    OpCounts total{};
    for (const StepRecord& step : life.steps)
        for (int op = 0; op < W16_OP_COUNT; ++op) total[op] += step.calls[op];
    return total;
}

// The calls of each operation, step by step, as a table.
std::string CallTable(const LifeResult& life) {
    std::ostringstream os;
    os << std::left << std::setw(52) << "step";
    for (int op = 0; op < W16_OP_COUNT; ++op) os << std::right << std::setw(13) << W16OpName(op);
    os << "\n";
    auto row = [&](const std::string& name, const OpCounts& calls) {
        os << std::left << std::setw(52) << name;
        for (int op = 0; op < W16_OP_COUNT; ++op) os << std::right << std::setw(13) << calls[op];
        os << "\n";
    };
    for (const StepRecord& step : life.steps) row(step.name, step.calls);
    row("total", Total(life));
    return os.str();
}

// The life without failures, after a first life that pays for what a
// process sets up once (the desktop's first paint, the first load of the
// library's colours). From then on every life makes the same calls.
const LifeResult& Baseline() {
    static const LifeResult baseline = [] {
        RunLife(std::nullopt);
        return RunLife(std::nullopt);
    }();
    return baseline;
}

std::vector<Fault> EveryCall() {
    std::vector<Fault> faults;
    const OpCounts total = Total(Baseline());
    for (int op = 0; op < W16_OP_COUNT; ++op)
        for (unsigned k = 1; k <= total[op]; ++k) faults.push_back({op, k});
    return faults;
}

TEST(SweepLife, KeepsEveryCheckWithoutFailures) {
    const LifeResult life = RunLife(std::nullopt);
    EXPECT_TRUE(life.problems.empty()) << Lines(life.problems);
    EXPECT_TRUE(life.refusals.empty()) << Lines(life.refusals);
}

TEST(SweepLife, MakesTheSameCallsEveryTime) {
    const LifeResult& baseline = Baseline();
    const LifeResult life = RunLife(std::nullopt);
    ASSERT_EQ(life.steps.size(), baseline.steps.size());
    for (size_t i = 0; i < life.steps.size(); ++i)
        EXPECT_EQ(life.steps[i].calls, baseline.steps[i].calls) << life.steps[i].name;
    std::cout << CallTable(baseline);
}

// The life reaches every kind of allocation the toolbar makes.
TEST(SweepLife, CallsEveryAllocatingOperationOfTheToolbar) {
    const OpCounts total = Total(Baseline());
    for (int op : {W16_OP_LOCALALLOC, W16_OP_LOCALREALLOC, W16_OP_DC, W16_OP_BITMAP, W16_OP_BRUSH,
                   W16_OP_FINDRESOURCE, W16_OP_LOADRESOURCE, W16_OP_LOCKRESOURCE, W16_OP_WINDOW})
        EXPECT_GT(total[op], 0u) << W16OpName(op);
}

class FaultSweep : public testing::TestWithParam<Fault> {};

TEST_P(FaultSweep, EndsWorkingOrRefusedWithNothingLeft) {
    const LifeResult life = RunLife(GetParam());
    EXPECT_TRUE(life.problems.empty())
        << Lines(life.problems) << "\nrefused:" << Lines(life.refusals);
    // What the failure made the toolbars turn down, for the test report.
    RecordProperty("refused", Lines(life.refusals));
}

INSTANTIATE_TEST_SUITE_P(EveryCall, FaultSweep, testing::ValuesIn(EveryCall()),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::string(W16OpName(info.param.op)) + "_" +
                                    std::to_string(info.param.k);
                         });

}  // namespace
}  // namespace sweep
