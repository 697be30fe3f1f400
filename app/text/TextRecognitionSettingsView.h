#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class Keychain;
}

namespace quillarbor {

class SettingsToggleRow;
class TranslationRun;

// The "Translation" section: the service (preset, address, model, API key), the target
// language and whether translations are copied. Every change is stored at once; the key goes
// to the keyring under the origin of the address it was typed for, and the field shows the key
// of the current address only. Keyring writes are coalesced: one at a time, the latest text
// last, so a keyring that asks to be unlocked holds no keystroke. The last row tries the
// set-up on a fixed sentence with the key as typed, storing nothing.
class TranslationSettingsSection : public QWidget {
    Q_OBJECT

public:
    TranslationSettingsSection(
        base::Settings& settings, platform::Keychain& keychain, QWidget* parent = nullptr);

    // Tests and screenshots.
    QComboBox& preset() const { return *preset_; }
    QLineEdit& baseURL() const { return *baseURL_; }
    QLineEdit& apiKey() const { return *apiKey_; }
    QLabel& keyFailure() const { return *keyFailure_; }
    QLabel& unavailable() const { return *unavailable_; }
    bool isSavingKey() const { return keyInFlight_; }
    QPushButton& testButton() const { return *testButton_; }
    QProgressBar& testProgress() const { return *testProgress_; }
    QLabel& testText() const { return *testText_; }
    // The answer of the last finished test, or its failure; absent while one runs.
    const std::optional<QString>& testResult() const { return testResult_; }
    bool testFailed() const { return testFailed_; }
    bool isTesting() const { return testRun_ != nullptr; }

    // Translates the fixed sentence with the settings as stored and the key field's text.
    void startTestTranslation();
    // Ends a running test without reporting anything for it.
    void cancelTestTranslation();

protected:
    // Leaving the page ends a running test; the row starts untested when it is shown again.
    void hideEvent(QHideEvent* event) override;

private:
    void reload();
    void loadKey();
    void storeKey(const QString& text);
    void writeNextKey();
    void showTestState();

    base::Settings& settings_;
    platform::Keychain& keychain_;
    QComboBox* provider_ = nullptr;
    QLabel* unavailable_ = nullptr;
    QWidget* serviceRows_ = nullptr;
    QComboBox* preset_ = nullptr;
    QLineEdit* baseURL_ = nullptr;
    QLineEdit* model_ = nullptr;
    QLineEdit* apiKey_ = nullptr;
    QLabel* keyFailure_ = nullptr;
    QComboBox* target_ = nullptr;
    SettingsToggleRow* copies_ = nullptr;
    // The account the field's key belongs to, and the write waiting for the one in flight.
    std::optional<std::string> keyAccount_;
    std::optional<std::pair<std::string, std::string>> pendingKey_;
    bool keyInFlight_ = false;
    int keyReads_ = 0;
    QPushButton* testButton_ = nullptr;
    QProgressBar* testProgress_ = nullptr;
    QLabel* testText_ = nullptr;
    std::optional<QString> testResult_;
    bool testFailed_ = false;
    std::unique_ptr<TranslationRun> testRun_;
};

// The text recognition page: whether every recognition opens the result window, two notes,
// and the translation settings.
class TextRecognitionSettingsView : public QWidget {
    Q_OBJECT

public:
    TextRecognitionSettingsView(
        base::Settings& settings, platform::Keychain& keychain, QWidget* parent = nullptr);

    TranslationSettingsSection& translation() const { return *translation_; }

private:
    TranslationSettingsSection* translation_ = nullptr;
};

} // namespace quillarbor
