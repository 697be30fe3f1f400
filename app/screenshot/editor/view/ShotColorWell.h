#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QString>
#include <QToolButton>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"

#include <functional>
#include <optional>
#include <string_view>
#endif

namespace quillarbor {

class ScreenshotEditorState;

// A colour well: a rounded swatch of the colour that opens the colour dialog (no alpha,
// changes shown live). One dialog session is one coalesced edit of `state`, so it becomes one
// undo step however long the user drags in it.
class ShotColorWell : public QToolButton {
    Q_OBJECT
public:
    ShotColorWell(std::string_view title, ScreenshotEditorState& state, QWidget* parent = nullptr);
    ~ShotColorWell() override;

    std::function<QColor()> current;
    std::function<void(const ShotColor&)> picked;

    // Opens the dialog without blocking the event loop; its changes reach `picked`.
    void openDialog();
    QColorDialog* dialog() const { return dialog_.data(); }
    QSize sizeHint() const override;
    // Repaints when `current` no longer gives the colour last painted: the panels call this
    // after every edit, and a drag of another row must not repaint each well under it.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QPointer<ScreenshotEditorState> state_;
    QPointer<QColorDialog> dialog_;
    std::optional<QColor> painted_;
};

} // namespace quillarbor
