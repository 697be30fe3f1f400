#include "bench/DefaultRun.h"

// The default run leaves out the old per-entry write of a clear (half a minute for one figure
// kept for comparison) and the rows of a 100,000-file list (the largest row, ten seconds), and
// times each case without a count of its own for a fifth of a second per repetition.
int main(int argc, char** argv)
{
    return quillarbor::bench::runBenchmarks(argc, argv,
        { .leftOut = "BM_ClearNonFavoritesPerEntryWrite|BM_FileListRowWrite",
            .minTime = 0.2,
            .help = "The history's database and store over 50,000 entries: search, insert, open, clear.\n"
                    "Left out by default: BM_ClearNonFavoritesPerEntryWrite (the per-entry write a clear\n"
                    "used to make, for comparison; half a minute) and BM_FileListRowWrite (the row of a\n"
                    "100,000-file list); run them with --benchmark_filter=<name>, or everything with\n"
                    "--benchmark_filter=all. Cases without a count of their own run 0.2 s each\n"
                    "(--benchmark_min_time=0.5 for Google Benchmark's default).\n" });
}
