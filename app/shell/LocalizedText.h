#pragma once

#include <QString>

#include <string_view>

namespace quillarbor {

// A looked-up interface text (see localized()) in the form the widgets take.
QString localizedText(std::string_view key);

} // namespace quillarbor
