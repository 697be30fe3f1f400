#pragma once

#include "app/localization/Localization.h"

#include <QString>

#include <string_view>

namespace quillarbor {

// A looked-up interface text (see localized()) in the form Qt takes, for the widgets and the
// screenshot editor alike. Inline: the library's interface holds no Qt.
inline QString localizedText(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

} // namespace quillarbor
