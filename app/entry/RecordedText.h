#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/localization/Localization.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// What a person (through the localized lookup) and an agent (as it stands) are told when
// recordedText() gives nothing.
inline constexpr std::string_view textNoLongerInHistory
    = localizable("This text is no longer in the history.");

// The inline text of one of the entry's representations, as it was recorded, for whatever
// hands it on: a copy, a paste, a drag, a preview, an agent. A text held in memory is given
// as it stands. A large text is read back from its row in the history's file, which may have
// been deleted or changed since: it is given only when its length is the one recorded
// (`byteCount`) and its bytes hash to the representation's `sha256` or, where it has none, to
// the entry's fingerprint. Absent, with a log line, when the row is gone, cannot be read or
// holds another text: the caller then hands out nothing in its place, neither an empty text
// nor the one the row now holds. Also absent for a representation without inline text.
// With `keptBytes`, only the text's start is kept (possibly ending inside a character),
// although the whole is read to check it. Any thread; reading a large text back takes a
// moment, so keep it off the main thread where the caller can.
std::optional<std::string> recordedText(const ClipboardEntry& entry,
    const ClipboardRepresentation& representation,
    std::size_t keptBytes = std::numeric_limits<std::size_t>::max());

} // namespace quillarbor
