#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quillarbor {

class RecognizedTextEditor;
class ScreenTextRecognitionController;
class TextTranslationPane;

// The result window: the recognised text in an editor (with its translation below while one
// is shown), or the progress, the failure with "Try Again", or "No text found"; and a footer
// of actions. It follows its controller's changes.
class ScreenTextRecognitionView : public QWidget {
    Q_OBJECT

public:
    explicit ScreenTextRecognitionView(ScreenTextRecognitionController& controller);

    void refresh();

    // Tests and screenshots.
    RecognizedTextEditor& editor() const { return *editor_; }
    QPushButton& copyTextButton() const { return *copyText_; }
    QPushButton& copyTranslationButton() const { return *copyTranslation_; }
    QPushButton& translateButton() const { return *translate_; }
    TextTranslationPane& translationPane() const { return *pane_; }

Q_SIGNALS:
    void resizedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // While a translation shows, the recognised text gets what the translation leaves, at
    // least half the room when the translation needs more, and never under two lines.
    void sizeEditor();

private:
    ScreenTextRecognitionController& controller_;
    QStackedWidget* content_ = nullptr;
    QLabel* error_ = nullptr;
    RecognizedTextEditor* editor_ = nullptr;
    QWidget* editorBox_ = nullptr;
    QWidget* translationArea_ = nullptr;
    QLabel* hint_ = nullptr;
    TextTranslationPane* pane_ = nullptr;
    QPushButton* translate_ = nullptr;
    QPushButton* copyText_ = nullptr;
    QPushButton* copyTranslation_ = nullptr;

public:
    // Set while the controller itself sizes the window, so only the user's resizes count.
    bool sizingByController = false;
};

} // namespace quillarbor
