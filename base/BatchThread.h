#pragma once

namespace quillarbor::base {

// Makes the calling thread batch work for the kernel: it keeps its fair share of the
// processors, but waking it never takes the processor from the thread that woke it. Threads
// the main thread hands work to (pools, queues, reapers) run this way: a woken worker had taken
// the main thread's core for its whole time slice, milliseconds in which the application
// answered nothing. Returns false where the kernel refuses, which changes nothing else.
bool runAsBatchWork();

// Makes the calling thread ordinary work again, as threads start; false where the kernel refuses.
bool endBatchWork();

// Whether the calling thread runs as batch work.
bool runsAsBatchWork();

} // namespace quillarbor::base
