#pragma once

// Memory for the renderer's large images. A 5K frame is about 60 MB, and touching that
// much freshly mapped memory costs hundreds of milliseconds in page faults (more on virtual
// machines), which was most of a 5K render. Large images therefore live in huge-page
// mappings, and a few released ones are kept for the next render: the editor renders the
// same size again on every edit. Kept ones stay resident for a few seconds, then the kernel
// may reclaim their pages.

#include <QImage>

#include <chrono>
#include <cstddef>

namespace quillarbor::shot {

// An image of that size and format, uninitialized; a null image when it cannot be had.
// Small images are plain QImages; large ones return their memory to the pool when the last
// copy sharing it goes away, from any thread.
QImage allocateImage(int width, int height, QImage::Format format);

// Unmaps the blocks the pool keeps for the next render (off this thread): pages set free
// after the grace period still count as the process's own until the kernel wants them.
void releaseIdlePixelMemory();

// Whether released blocks are kept for the next render (the default) or unmapped at once.
void setKeepsIdlePixelMemory(bool keeps);

// What the pool holds unused, for tests.
std::size_t idlePixelMemory();

// The mappings the pool holds, in use or idle, once the blocks it dropped have been unmapped
// (waiting at most `settle` for that), for tests.
std::size_t pooledPixelMappings(std::chrono::milliseconds settle);

} // namespace quillarbor::shot
