// A measurement with its reference: the subject and the reference run in
// turns within every iteration, each timed on its own, so that both see the
// same machine at the same moment. The benchmark's time is the subject's
// (manual time, per iteration of `batch` calls); the counters give both
// times per call and their ratio:
//   subject_ns    the subject, per call
//   reference_ns  the reference, per call
//   ratio         subject / reference (below 1: the subject is faster)
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Subject, class Reference>
void Paired(benchmark::State& state, int batch, Subject&& subject, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0, referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < batch; ++i) subject();
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < batch; ++i) reference();
        const Clock::time_point t2 = Clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        subjectSeconds += s;
        referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["subject_ns"] = subjectSeconds * 1e9 / calls;
    state.counters["reference_ns"] = referenceSeconds * 1e9 / calls;
    state.counters["ratio"] = referenceSeconds > 0 ? subjectSeconds / referenceSeconds : 0;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

}  // namespace bench
