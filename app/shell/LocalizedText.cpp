#include "app/shell/LocalizedText.h"

#include "app/core/Localization.h"

namespace quillarbor {

QString localizedText(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

} // namespace quillarbor
