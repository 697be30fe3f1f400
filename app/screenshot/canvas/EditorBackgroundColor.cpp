#include "app/screenshot/canvas/EditorBackgroundColor.h"

#include "app/ui/AppAppearance.h"

namespace quillarbor {

QColor editorBackgroundColor(bool dark)
{
    const double white = dark ? 0.105 : 0.918;
    return QColor::fromRgbF(float(white), float(white), float(white), 1.0f);
}

QColor editorBackgroundColor()
{
    return editorBackgroundColor(isDarkAppearance());
}

} // namespace quillarbor
