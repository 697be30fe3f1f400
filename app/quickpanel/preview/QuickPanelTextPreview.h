#pragma once

#include <QPlainTextEdit>

#ifndef Q_MOC_RUN
#include "base/Uuid.h"
#include <optional>
#include <string>
#endif

namespace quillarbor {

// What the plain-text preview shows: the entry's text in the system font of `fontSize`
// points, wrapped at the view's width or not.
struct QuickPanelTextPreview {
    base::Uuid entryID;
    std::string text;
    double fontSize = 14;
    bool wrapsLines = true;
};

// Selectable, read-only plain text without scroll bars (wheel and touchpad still scroll).
// The text is replaced only when the entry changes: an update for the same entry keeps the
// reader's scroll position and selection. Main thread.
class PreviewTextScrollView final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PreviewTextScrollView(QWidget* parent = nullptr);

    void update(const QuickPanelTextPreview& preview);
    void update(const base::Uuid& entryID, const std::string& text);
    void apply(double fontSize, bool wrapsLines);

    std::optional<base::Uuid> entryID() const { return entryID_; }

private:
    std::optional<base::Uuid> entryID_;
};

} // namespace quillarbor
