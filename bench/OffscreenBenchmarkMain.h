#pragma once

#include "bench/DefaultRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace quillarbor::bench {

// The main() of a benchmark program that paints: its benchmarks run under one application
// object of type `Application` (QGuiApplication, or QApplication for widgets) on Qt's
// offscreen platform, which needs no display. `beforeExit` lets go of what the benchmarks
// kept between runs (windows, models): Qt objects must go while the application and Qt's own
// globals still exist, never among the static destructors after main().
// `run` holds the program's defaults for what its command line leaves unsaid.
template<typename Application>
int runOffscreenBenchmarks(
    int argc, char** argv, const DefaultRun& run, const std::function<void()>& beforeExit = {})
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application application(argc, argv);
    initializeWithDefaults(argc, argv, run);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit) {
        beforeExit();
    }
    return 0;
}

template<typename Application>
int runOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    return runOffscreenBenchmarks<Application>(argc, argv, DefaultRun {}, beforeExit);
}

} // namespace quillarbor::bench
