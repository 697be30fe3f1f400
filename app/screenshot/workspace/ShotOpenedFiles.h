#pragma once

#include <QFileDialog>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotRepository.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>
#endif

namespace quillarbor {

// An image file read for opening: its bytes and the format they announce.
struct ShotOpenedImage {
    std::filesystem::path path;
    std::string bytes;
    std::string typeIdentifier;
};

// What a list of opened files is: one project package (a single file named exactly
// "*.quillarborshot"), or image files, each to be read.
struct ShotOpenList {
    std::optional<std::filesystem::path> project;
    std::vector<std::filesystem::path> images;
};

ShotOpenList sortOpenedFiles(const std::vector<std::filesystem::path>& files);

// The largest image file that opens.
inline constexpr std::uint64_t maximumOpenedImageBytes = 104'857'600;

// Reads the image files in order, each whole but refused unread when it is not a regular file
// (a FIFO, a folder) or over the limit, then checks that its bytes announce an image format
// and that it decodes at 2000 pixels (once for a file unchanged since: by path, size and
// modification time). The first failure ends the list, so that nothing of a list that cannot
// be opened whole is used. Blocking: a worker thread's work.
ScreenshotRepository::Result<std::vector<ShotOpenedImage>> readOpenedImages(
    const std::vector<std::filesystem::path>& files, std::stop_token stop = {});

// Choosing images and projects to open: Qt's file dialog, opened with open() and window-modal
// over its parent. A project package is a folder; entering one picks it, as opening a
// document would. `chosen` gives the files in the order picked.
class ShotOpenDialog final : public QFileDialog {
    Q_OBJECT
public:
    explicit ShotOpenDialog(QWidget* parent = nullptr, const QString& directory = {});

Q_SIGNALS:
    void chosen(const std::vector<std::filesystem::path>& files);

private:
    bool picked_ = false;
};

} // namespace quillarbor
