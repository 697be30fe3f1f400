#pragma once

#include "app/imagehosting/ImageUploadControls.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;

namespace quillarbor {
class SettingsRow;
}

namespace quillarbor::imagehosting {

// The sheet in which one host is made or changed: the connection fields its kind needs, where
// to find its keys, the upload format and link format, "Save" and "Save and Test Upload".
// Nothing is stored until a save succeeds; secrets are typed into password fields and go
// straight to the keyring through the store. Main thread.
class ImageHostEditor final : public QDialog {
public:
    ImageHostEditor(ImageHostingStore& store, ImageUploadCoordinator& coordinator, ImageHostProfile profile,
        ImageHostCredentials credentials, QWidget* parent = nullptr);
    ~ImageHostEditor() override;

    const ImageHostProfile& profile() const { return profile_; }
    const ImageHostCredentials& credentials() const { return credentials_; }
    const std::optional<std::string>& error() const { return error_; }
    // "test:" and the profile's id, upper case.
    std::string testJobKey() const;

    // Trims the texts, stores the profile with its credentials and tells `done` whether the
    // store took them (later, on the main thread); closes the sheet on success when asked.
    void save(bool closeOnSuccess, std::function<void(bool saved)> done = {});
    // After the user picks another service: empty credentials and endpoint, the kind's region,
    // and no WebP for a host that does not take it.
    void resetForKind(ImageHostKind kind);
    // Cancels the running test upload, or saves and starts one.
    void runTestUpload();

    QLineEdit* field(std::string_view name) const;
    QComboBox* serviceBox() const { return service_; }
    QComboBox* encodingBox() const { return encoding_; }
    QComboBox* linkFormatBox() const { return linkFormat_; }
    QAbstractButton* pathStyleSwitch() const { return pathStyle_; }
    QSlider* qualitySlider() const { return quality_; }
    QLabel* qualityLabel() const { return qualityValue_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* testButton() const { return testButton_; }
    QLabel* errorLabel() const { return errorLabel_; }
    QLabel* jobErrorLabel() const { return jobError_; }
    ImageUploadFeedback* feedback() const { return feedback_; }
    // Whether the row of that field label shows for the current kind.
    bool showsRow(std::string_view titleKey) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void showProfile();
    void showKind();
    void showEncodings();
    void showQuality();
    void showTestJob();
    void showError();
    // Brings the test's button, status and error lines into view once the layout has taken in
    // what was just shown.
    void revealTestSection();
    void retranslate();

    ImageHostingStore& store_;
    ImageUploadCoordinator& coordinator_;
    ImageHostProfile profile_;
    ImageHostCredentials credentials_;
    std::optional<std::string> error_;
    bool saving_ = false;
    // Completions of the store hold this weakly: a sheet closed meanwhile is not touched.
    std::shared_ptr<ImageHostEditor*> self_;

    std::vector<std::pair<std::string, QLineEdit*>> fields_;
    std::vector<std::pair<std::string, SettingsRow*>> rows_;
    // Texts of the sheet itself, by their key, for a change of language.
    std::vector<std::pair<std::string, QLabel*>> labels_;
    // The rows and notes that show only for some kinds of host.
    std::vector<std::pair<QWidget*, bool (*)(ImageHostKind)>> kindRows_;
    QScrollArea* scroll_ = nullptr;
    QWidget* testSection_ = nullptr;
    // Whether the test job shown last was running, so its end is noticed once.
    bool testRunning_ = false;
    QComboBox* service_ = nullptr;
    QPushButton* instructions_ = nullptr;
    QAbstractButton* pathStyle_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QWidget* qualityRow_ = nullptr;
    QSlider* quality_ = nullptr;
    QLabel* qualityValue_ = nullptr;
    QComboBox* linkFormat_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* testButton_ = nullptr;
    ImageUploadFeedback* feedback_ = nullptr;
    QLabel* jobError_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    std::unique_ptr<UploadJobWatch> testJob_;
};

} // namespace quillarbor::imagehosting
