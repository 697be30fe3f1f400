#pragma once

namespace quillarbor {

// Lets go of the fonts the main thread's drawing has loaded so far: each face's tables, its
// shaping data and its glyphs, held by Qt until the process ends. A face for Chinese,
// Japanese and Korean alone holds a megabyte once one such character was drawn. Text still
// laid out somewhere keeps its fonts; the next text drawn loads what it needs again, a
// millisecond or two for the common faces. Main thread, between events, never while painting.
void letGoOfLoadedFonts();

} // namespace quillarbor
