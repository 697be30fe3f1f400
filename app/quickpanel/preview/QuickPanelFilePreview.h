#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include <filesystem>
#include <memory>
#include <optional>
#endif

class QLabel;
class QStackedWidget;

namespace quillarbor {

class PreviewImageScrollView;
class PreviewTask;
class PreviewTextScrollView;

// The preview of a file, by its type: a PDF's first page or an image fitted, drawn by the
// bounded image worker; the beginning of a text file; or a card with the file's icon, name,
// type and size, which also says why a PDF or picture could not be drawn. Only regular files
// are read, and only bounded amounts of them, off the main thread. Main thread.
class QuickPanelFilePreview final : public QWidget {
    Q_OBJECT

public:
    enum class Kind { none, pdf, image, text, card };

    explicit QuickPanelFilePreview(QWidget* parent = nullptr);
    ~QuickPanelFilePreview() override;

    // Shows the file; the same path again changes nothing.
    void show(const std::filesystem::path& path);
    Kind kind() const { return kind_; }
    // Why the file's PDF page or picture is not shown; empty while it loads or when it shows.
    const QString& failure() const { return failure_; }

Q_SIGNALS:
    void loaded();

private:
    void showCard(const std::filesystem::path& path, const QString& typeName, const QString& iconName);

    std::optional<std::filesystem::path> path_;
    Kind kind_ = Kind::none;
    QStackedWidget* stack_ = nullptr;
    PreviewImageScrollView* image_ = nullptr;
    PreviewTextScrollView* text_ = nullptr;
    QWidget* card_ = nullptr;
    QLabel* cardIcon_ = nullptr;
    QLabel* cardName_ = nullptr;
    QLabel* cardDetail_ = nullptr;
    QString failure_;
    std::shared_ptr<PreviewTask> load_;
};

} // namespace quillarbor
