#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/canvas/ShotOutputEstimate.h"
#include "app/screenshot/document/ScreenshotOutput.h"

#include <filesystem>
#endif

#include <QFileDialog>

namespace quillarbor {

class ShotOutputAccessory;

// The image Save As: Qt's own file dialog (a platform dialog could not hold the accessory)
// with the export settings under it. It starts as PNG named after the document; each format
// change sets the one name filter, the default suffix and the extension of the typed name,
// and a typed extension of one of the formats chooses that format.
// Shown with open(), window-modal over the editor; `exportChosen` gives the path and the
// options stay readable until the dialog goes away.
class ShotExportDialog : public QFileDialog {
    Q_OBJECT
public:
    ShotExportDialog(ShotOutputOptions& options, const QString& directory, QWidget* parent = nullptr);

    ShotOutputAccessory* accessory() const { return accessory_; }
    // Keeps the estimated size filled while the dialog is open; the trial stops with the
    // dialog. Called once, before open().
    void startEstimates(
        base::Scheduler& scheduler, platform::MainThread& mainThread, ShotOutputEstimate::Trial trial);
    ShotOutputOptions& options() const { return options_; }
    // The name as typed in the name field.
    QString typedName() const;

    // "Name.png" for a document titled "Name"; "Screenshot.png" when it has no usable title.
    static QString suggestedName(const ScreenshotDocument& document, ShotOutputFormat format);
    static QString nameFilter(ShotOutputFormat format);

    void accept() override;

Q_SIGNALS:
    void exportChosen(const std::filesystem::path& destination);

private:
    void applyFormat();
    void followTypedExtension(const QString& name);
    void fitListColumns();

    ShotOutputOptions& options_;
    ShotOutputAccessory* accessory_ = nullptr;
    ShotOutputEstimate* estimate_ = nullptr;
};

} // namespace quillarbor
