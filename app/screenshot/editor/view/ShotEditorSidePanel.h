#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotAnnotationInspector;
class ShotBackgroundPanel;
class ShotFloatingStrip;

// The floating panel at the editor's trailing edge: a column that scrolls where it does not
// fit, with a header (the title and a hint of what the panel edits) standing in while it has
// no content. Its usual content is two pages: the annotation inspector, and the background
// panel, made when first shown; the editor state's showsBackground picks the page.
class ShotEditorSidePanel final {
public:
    // `relayout` places the editor's chrome again and renews its tab order: the panel's size
    // and controls changed.
    ShotEditorSidePanel(ScreenshotEditorView& view, std::function<void()> relayout);

    // The panel as a widget of the view.
    ShotFloatingStrip& widget() const { return *strip_; }
    // The height the panel's column asks for.
    int contentHeight() const;

    // A null one empties the panel; an earlier one is deleted.
    void setContent(QWidget* content);
    // Makes the inspector and background pages the content.
    void showPages();
    ShotAnnotationInspector* inspector() const;
    ShotBackgroundPanel* backgroundPanel() const;

    // Shows the page and the header for the state's background, tool and selection.
    void refresh();

private:
    ScreenshotEditorView& view_;
    QPointer<ScreenshotEditorState> state_;
    std::function<void()> relayout_;
    ShotFloatingStrip* strip_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* hint_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> inspector_;
    QPointer<QWidget> backgroundPanel_;
    QPointer<QWidget> pages_;
};

} // namespace quillarbor
