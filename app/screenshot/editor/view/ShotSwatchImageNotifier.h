#pragma once

#include <QObject>

namespace quillarbor {

// Tells every grid that a swatch picture arrived.
class ShotSwatchImageNotifier final : public QObject {
    Q_OBJECT
public:
    static ShotSwatchImageNotifier& shared();
Q_SIGNALS:
    void painted();
};

} // namespace quillarbor
