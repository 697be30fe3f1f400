#pragma once

#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>

#ifndef Q_MOC_RUN
#include "app/screenshot/workspace/ShotShareFolder.h"
#include "platform/FileSharing.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#endif

namespace quillarbor {

// The share menu of an editor: "Open With…", "Send by Email…" and "Show in File Manager" for
// the shared PNG. Pops up near the editor's bottom right corner and removes itself once closed.
class ShotSharePicker final : public QMenu {
    Q_OBJECT
public:
    struct Services {
        platform::FileSharing* sharing = nullptr;
        // showItemsInFileManager without it.
        std::function<void(const std::vector<std::string>& paths)> showInFileManager;
        // A request that could not be handed over, as the text for the editor's error line.
        std::function<void(const QString& problem)> failed;
    };

    ShotSharePicker(std::filesystem::path file, Services services, QWidget* parent);

    // Where the menu opens: 100 pixels in from the content's right edge, 50 up from its bottom.
    static QPoint anchor(const QWidget& content);
    static ShotSharePicker* popUp(std::filesystem::path file, Services services, QWidget& content);

    const std::filesystem::path& file() const { return file_; }

private:
    void handOver(bool handedOver, const std::string& problem);

    std::filesystem::path file_;
    Services services_;
};

// Sharing one rendered screenshot: the PNG is encoded and written to the share folder on a
// worker thread, then the picker opens over `content` on the main thread (unless the editor
// went away meanwhile). `completion` gets the written file, or why nothing could be shared.
void shareScreenshot(QImage bitmap, const QString& title, QWidget& content, ShotShareFolder folder,
    ShotSharePicker::Services services,
    std::function<void(std::expected<std::filesystem::path, QString>)> completion = {});

} // namespace quillarbor
