#include "app/ui/FontEngines.h"

#include <QFont>

namespace quillarbor {

void letGoOfLoadedFonts()
{
    // Replaces this thread's font cache with an empty one. Every QFont notices the new cache
    // and looks its engines up again; engines a layout still refers to stay until it goes.
    QFont::cleanup();
}

} // namespace quillarbor
