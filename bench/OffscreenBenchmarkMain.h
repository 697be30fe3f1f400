#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace quillarbor::bench {

// The main() of a benchmark program that paints: its benchmarks run under one application
// object of type `Application` (QGuiApplication, or QApplication for widgets) on Qt's
// offscreen platform, which needs no display.
template<typename Application> int runOffscreenBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quillarbor::bench
