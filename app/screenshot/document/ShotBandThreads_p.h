#pragma once

// The encoders' bands of rows, spread over the cores.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace quillarbor::shot {

// The cores this process may run on: fewer than the machine has when it is confined to some
// of them, where more threads than cores only fault in more scratch and switch more often.
inline unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

// Runs `job(index, scratch)` for every index below `count` on up to one thread per usable core,
// the calling thread among them. Each thread makes its scratch once with `makeScratch()` and
// reuses it for every index it takes: a buffer of a few hundred kilobytes made per piece of
// work is mapped and faulted in afresh each time, and those faults serialise the threads in
// the kernel. Neither may throw: an exception on a worker thread ends the program.
template<typename MakeScratch, typename Job>
void forEachBandOnThreads(std::size_t count, const MakeScratch& makeScratch, const Job& job)
{
    const unsigned threadCount = std::min<unsigned>(usableCores(), static_cast<unsigned>(count));
    std::atomic<std::size_t> next { 0 };
    const auto work = [&] {
        auto scratch = makeScratch();
        for (std::size_t index = next++; index < count; index = next++) {
            job(index, scratch);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < threadCount; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace quillarbor::shot
