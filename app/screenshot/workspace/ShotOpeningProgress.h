#pragma once

#include "app/ui/FloatingChrome.h"

#include <QString>

class QLabel;

namespace quillarbor {

// What the workspace shows while it opens files, before their editor can: a floating panel in
// the middle of the screen with a spinner and the text, on top of other windows, taking no
// keyboard focus. A large picture is read, stored and measured, a large project parsed and
// checked, for seconds before the editor shows.
class ShotOpeningProgress final : public FloatingPanel {
public:
    explicit ShotOpeningProgress(const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }

private:
    QLabel* text_ = nullptr;
};

} // namespace quillarbor
