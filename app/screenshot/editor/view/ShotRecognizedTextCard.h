#pragma once

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace quillarbor {

namespace base {
class Settings;
}

class RecognizedTextEditor;
class ScreenshotEditorState;
class TextTranslationModel;
class TextTranslationPane;

// The card's sizes, measured in the recognized-text font at the card's content width.
inline constexpr double shotRecognizedTextCardWidth = 540;
// The translation's area: its error (one line at least, plus room for its buttons) or its
// text (two lines at least), never over 300.
double shotCardTranslationHeight(const QString& text, const std::optional<QString>& error);
// The recognized text's editor. With a translation shown it leaves the translation its room
// out of 480, keeping at least 240 and never less than two lines; alone it shows at least
// three lines and at most 420.
double shotCardTextHeight(const QString& recognized, std::optional<double> translationHeight);
// The translation pane is this much taller than its text, for its header.
inline constexpr double shotCardPaneExtra = 22;

// The recognized text of the editor's image as a window-modal sheet: the text to read and
// edit, its translation while one was asked for, and copying either, which closes the card.
// Edits change what is copied, never the document.
//
// Placement: the view creates one per editor window, parented to the window; it opens itself
// (QDialog::open) while the state's ocrResult holds a value and closes when it goes. Every
// way of closing it clears ocrResult and resets the state's translation. Translate and the
// translation pane exist only while the state's translation model can translate.
class ShotRecognizedTextCard : public QDialog {
    Q_OBJECT
public:
    // `settings` tells which translator runs (read afresh on every refresh); none means the
    // default. `openTranslationSettings` is offered when a translation needs setting up.
    ShotRecognizedTextCard(ScreenshotEditorState& state, const base::Settings* settings,
        std::function<void()> openTranslationSettings, QWidget* parent = nullptr);
    ~ShotRecognizedTextCard() override;

    RecognizedTextEditor* editor() const { return editor_; }
    TextTranslationPane* translationPane() const { return pane_; }
    QLabel* privacyNote() const { return note_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* translateButton() const { return translate_; }
    QPushButton* copyTextButton() const { return copyText_; }
    QPushButton* copyTranslationButton() const { return copyTranslation_; }

    // Copies `text` through the state's hook and closes the card with the "Copied" toast; an
    // empty text does nothing, a failed copy keeps the card open and says so.
    void copyAndClose(const QString& text);

private:
    void follow();
    void buildPane();
    void refresh();
    void closed();

    ScreenshotEditorState& state_;
    const base::Settings* settings_;
    std::function<void()> openTranslationSettings_;
    // The model the pane shows: the state may install another before a card opens.
    TextTranslationModel* model_ = nullptr;
    QList<QMetaObject::Connection> modelConnections_;
    RecognizedTextEditor* editor_ = nullptr;
    TextTranslationPane* pane_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* translate_ = nullptr;
    QPushButton* copyText_ = nullptr;
    QPushButton* copyTranslation_ = nullptr;
};

} // namespace quillarbor
