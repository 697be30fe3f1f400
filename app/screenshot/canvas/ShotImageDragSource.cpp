#include "app/screenshot/canvas/ShotImageDragSource.h"

namespace quillarbor {

// Out of line so the interface's type information lives in one object file.
ShotImageDragSource::~ShotImageDragSource() = default;

} // namespace quillarbor
