#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace quillarbor {

class RecognizedTextEditor;
class TextTranslationModel;

// One translation run as the result window and the editor show it: a header with the target
// language, then the translation in an editable view, "Translating…" until the first words, or
// the failure with "Try Again" (and "Open Settings" when only the settings can cure it). The
// owner decides what copying, retrying and opening the settings mean.
class TextTranslationPane : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const QString&)> copy;
        std::function<void()> retry;
        std::function<void()> openSettings;
        // The target's identifier ("" for the system language), read each time it is shown.
        std::function<QString()> targetLanguage;
    };

    TextTranslationPane(TextTranslationModel& model, Actions actions, QWidget* parent = nullptr);

    RecognizedTextEditor& editor() const { return *editor_; }
    // Re-reads the model (the owner calls it when the settings may have changed).
    void refresh();

private:
    TextTranslationModel& model_;
    Actions actions_;
    QLabel* language_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* openSettings_ = nullptr;
    QLabel* placeholder_ = nullptr;
    RecognizedTextEditor* editor_ = nullptr;
};

// The name of a target language in the interface language, or its identifier.
QString targetLanguageName(const QString& identifier);

} // namespace quillarbor
