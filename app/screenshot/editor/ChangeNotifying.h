#pragma once

#include <QObject>

namespace quillarbor {

// Stores `value` in `field` and emits `signal` of `owner` only when the two differ: the
// editor's observable values notify on real changes alone.
template<typename Owner, typename T>
void storeNotifying(Owner& owner, T& field, const T& value, void (Owner::*signal)())
{
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(owner.*signal)();
}

} // namespace quillarbor
