#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/editor/view/ShotAnnotationPanelLayout.h"
#include "app/screenshot/editor/view/ShotColorSwatchButton.h"
#include "app/screenshot/editor/view/ShotColorWell.h"
#include "app/screenshot/editor/view/ShotControlRows.h"

#include <functional>
#include <vector>
#endif

class QLabel;
class QVBoxLayout;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotSliderRow;

// The side panel's content while the background panel is closed: what is selected on the
// canvas, or the current tool's defaults, with style, object, alignment and image arrangement
// controls. It keeps no state of its own: each change of the editor state lays the rows out
// again when they differ, and otherwise only shows the new values, so a field being typed in
// keeps the keyboard. A row that another selection hides waits hidden and is shown again,
// not built again, when a later selection wants the same row.
class ShotAnnotationInspector final : public QWidget {
    Q_OBJECT
public:
    explicit ShotAnnotationInspector(ScreenshotEditorView& view, QWidget* parent = nullptr);
    ~ShotAnnotationInspector() override;

    const ShotAnnotationPanelLayout& layout() const { return layout_; }
    // The widget of a row, if shown (the first one of rows made of several).
    QWidget* rowWidget(ShotInspectorRow row) const;
    ShotSliderRow* slider(ShotInspectorRow row) const;
    // Reads the state again now (the state's signals do it on their own).
    void reload();

Q_SIGNALS:
    // After the rows were replaced; the view places the panel again and renews the tab order.
    void rowsChanged();

private:
    void rebuild();
    void refresh();
    QWidget* makeRow(ShotInspectorRow row);
    // Rows with the same key look and act the same; the text and image size rows also name
    // the annotation or image they edit.
    QString rowKey(ShotInspectorRow row) const;
    QWidget* makeImageSizeRow();
    QWidget* makeTextRow();
    QWidget* makeColorRow();
    QWidget* makeObjectActionRows();
    QWidget* makeAlignMenu();
    QWidget* makeArrangeImagesRow();
    ShotSliderRow* makeStyleSlider(ShotInspectorRow row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ScreenshotEditorView& view_;
    QPointer<ScreenshotEditorState> state_;
    QVBoxLayout* column_ = nullptr;
    ShotAnnotationPanelLayout layout_;
    bool built_ = false;
    ShotControlRows rows_;
    QWidget* textField_ = nullptr;
};

} // namespace quillarbor
