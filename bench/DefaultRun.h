#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::bench {

// What a benchmark program runs when its command line does not say: started with no
// arguments it finishes within about a minute. The cases left out of that default set stay
// one --benchmark_filter away, and --help names them above Google Benchmark's own options.
struct DefaultRun {
    // A regular expression of the benchmarks the default run leaves out; empty for none.
    // Any --benchmark_filter given (".", "all" for everything) replaces it.
    std::string leftOut {};
    // Seconds each benchmark without a count or time of its own runs for, in place of Google
    // Benchmark's half second, when no --benchmark_min_time is given.
    std::optional<double> minTime {};
    // Told by --help: what the default run leaves out, and how to run it.
    std::string help {};
};

namespace detail {

inline std::string& defaultRunHelp()
{
    static std::string help;
    return help;
}

inline void printDefaultRunHelp()
{
    if (!defaultRunHelp().empty()) {
        std::fputs(defaultRunHelp().c_str(), stdout);
        std::fputs("\n", stdout);
    }
    benchmark::PrintDefaultHelp();
}

inline bool givesFlag(int argc, char** argv, std::string_view flag)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(flag) && (argument.size() == flag.size() || argument[flag.size()] == '=')) {
            return true;
        }
    }
    return false;
}

} // namespace detail

// benchmark::Initialize with `run`'s defaults for what `argc` and `argv` leave unsaid. The
// arguments Google Benchmark does not know stay in `argc` and `argv`, as Initialize leaves them.
inline void initializeWithDefaults(int& argc, char**& argv, const DefaultRun& run)
{
    // Kept for the whole run: Google Benchmark and the caller read them after this returns.
    static std::vector<std::string> added;
    static std::vector<char*> arguments;
    added.clear();
    if (!run.leftOut.empty() && !detail::givesFlag(argc, argv, "--benchmark_filter")) {
        added.push_back("--benchmark_filter=-" + run.leftOut);
    }
    if (run.minTime && !detail::givesFlag(argc, argv, "--benchmark_min_time")) {
        added.push_back("--benchmark_min_time=" + std::to_string(*run.minTime));
    }
    arguments.assign(argv, argv + argc);
    // Before the caller's own, so that any of them still has the last word.
    for (std::size_t i = 0; i < added.size(); ++i) {
        arguments.insert(arguments.begin() + 1 + static_cast<std::ptrdiff_t>(i), added[i].data());
    }
    arguments.push_back(nullptr);
    argc = static_cast<int>(arguments.size() - 1);
    argv = arguments.data();
    detail::defaultRunHelp() = run.help;
    benchmark::Initialize(&argc, argv, detail::printDefaultRunHelp);
}

// The main() of a benchmark program with `run` for its defaults.
inline int runBenchmarks(int argc, char** argv, const DefaultRun& run)
{
    initializeWithDefaults(argc, argv, run);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quillarbor::bench
