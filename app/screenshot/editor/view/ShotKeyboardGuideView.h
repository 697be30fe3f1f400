#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <vector>

namespace quillarbor {

// The editor's keyboard shortcuts in three columns (Tools, Editing, Canvas), shown as a popup
// above the footer's keyboard button. The tool keys come from ScreenshotKeyboardGuide's table;
// the other keys are written as this desktop writes them ("Ctrl+Z", "Backspace"). The close
// button and Ctrl+Shift+/ run `dismiss`; so does a click outside, which closes the popup.
//
// Placement: the footer owns one and calls showAbove() with its keyboard button while the
// state's showsKeyboardShortcuts is on, hide() when it goes off.
class ShotKeyboardGuideView : public QFrame {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString keys;
    };
    struct Column {
        QString title;
        int width;
        std::vector<Row> rows;
    };

    explicit ShotKeyboardGuideView(std::function<void()> dismiss, QWidget* parent = nullptr);

    // The three columns as shown, in the interface language.
    static std::vector<Column> columns();
    // Above `anchor`, centred on it and kept on its screen.
    void showAbove(QWidget* anchor);

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> dismiss_;
};

} // namespace quillarbor
