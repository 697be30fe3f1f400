#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/ShotToolStyles.h"
#include "base/Uuid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>
#endif

class QLabel;
class QVBoxLayout;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotSliderRow;

// The rows of the annotation inspector, top to bottom.
enum class ShotInspectorRow {
    title,
    imageSize,
    text,
    followTextLines,
    color,
    stroke,
    strength,
    size,
    fill,
    opacity,
    objectActions,
    alignDistribute,
    hint,
    arrangeImages,
};

// The six colours under the colour well, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 6> annotationSwatchColors
    = { 0xF34C45, 0xEAA632, 0x4A9B73, 0x488CE2, 0x9871CD, 0x25272C };
ShotColor annotationSwatchColor(std::uint32_t rgb);

// The Align & Distribute keys in menu order; the titles are the keys capitalised.
inline constexpr std::array<std::string_view, 8> shotAlignmentKeys
    = { "left", "center", "right", "top", "middle", "bottom", "horizontal", "vertical" };
std::string_view shotAlignmentTitle(std::string_view key);

// Which style rows the selection (or, with nothing selected, the tool) offers: the rows every
// selected annotation's tool offers. Selected images do not count; a selection without
// annotations offers none.
ShotStyleControls shotInspectorControls(
    const ScreenshotDocument& document, const std::unordered_set<base::Uuid>& selection, ShotTool tool);

// Everything the inspector shows that follows from the document, the selection and the tool
// alone, so the rules can be read without widgets.
struct ShotInspectorLayout {
    std::vector<ShotInspectorRow> rows;
    std::string_view title; // an English key
    // The tool the selection shares, or the current tool with nothing selected; none for a
    // selection holding an image, an id that names nothing, or mixed tools.
    std::optional<ShotTool> inspectedTool;
    // The first selected annotation in document order; its values are the ones shown.
    std::optional<ShotObject> firstSelected;
    // The one selected image (exactly one id, an image, no annotation of that id).
    std::optional<ShotImage> selectedImage;
    std::string_view strengthTitle;
    std::string_view sizeTitle;
    double sizeUpper = 240;
    std::string_view fillTitle;
    std::string_view textPlaceholder; // "Number" for a counter, "Your text" for text
    bool singleLineText = false;

    bool contains(ShotInspectorRow row) const;
    // Two layouts that need the same widgets: the shown values may differ.
    bool sameStructure(const ShotInspectorLayout& other) const;
};

ShotInspectorLayout shotInspectorLayout(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selection, ShotTool tool, ShotStyleControls controls);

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

// A round swatch of one of the fixed annotation colours.
class ShotColorSwatchButton : public QToolButton {
    Q_OBJECT
public:
    ShotColorSwatchButton(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override { return { 22, 22 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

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

    const ShotInspectorLayout& layout() const { return layout_; }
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
    ShotInspectorLayout layout_;
    bool built_ = false;
    std::vector<std::pair<ShotInspectorRow, QWidget*>> rows_;
    std::vector<std::function<void()>> refreshers_;
    // Every row built and not deleted, shown or waiting, with what shows its values.
    struct BuiltRow {
        QWidget* widget = nullptr;
        std::vector<std::function<void()>> refreshers;
        bool reusable = true;
    };
    std::map<QString, BuiltRow> builtRows_;
    QWidget* textField_ = nullptr;
};

} // namespace quillarbor
