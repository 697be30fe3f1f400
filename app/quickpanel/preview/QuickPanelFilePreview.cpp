#include "app/quickpanel/preview/QuickPanelFilePreview.h"

#include "app/imagepreview/PreviewImageScrollView.h"
#include "app/imagepreview/PreviewTask.h"
#include "app/library/BoundedFileImage.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "base/Files.h"

#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace quillarbor {
namespace {

// Text files show their first 200,000 characters; four bytes each is the most UTF-8 needs.
constexpr std::uint64_t textBytes = textPreviewMaximumCharacters * 4;
bool isRegularFile(const std::filesystem::path& path, struct stat& status)
{
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The first part of a regular file, never more than `limit` bytes and never from a FIFO or
// device.
std::optional<QByteArray> readPrefix(const std::filesystem::path& path, std::uint64_t limit)
{
    struct stat status { };
    if (!isRegularFile(path, status)) {
        return std::nullopt;
    }
    base::Result<std::string> bytes = base::readFileBounded(
        path, std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(status.st_size)));
    if (!bytes) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(*bytes);
}

struct LoadedFile {
    QuickPanelFilePreview::Kind kind = QuickPanelFilePreview::Kind::card;
    QImage image;
    QString text;
    // Why a PDF or picture shows its card instead.
    std::optional<std::string> failure;
};

} // namespace

QuickPanelFilePreview::QuickPanelFilePreview(QWidget* parent) : QWidget(parent)
{
    stack_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    image_ = new PreviewImageScrollView(stack_);
    stack_->addWidget(image_);
    text_ = new PreviewTextScrollView(stack_);
    stack_->addWidget(text_);

    card_ = new QWidget(stack_);
    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->addStretch(1);
    cardIcon_ = new QLabel(card_);
    cardIcon_->setAlignment(Qt::AlignCenter);
    cardName_ = new QLabel(card_);
    cardName_->setAlignment(Qt::AlignCenter);
    cardName_->setWordWrap(true);
    QFont nameFont = cardName_->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() + 2);
    cardName_->setFont(nameFont);
    cardDetail_ = new QLabel(card_);
    cardDetail_->setAlignment(Qt::AlignCenter);
    cardDetail_->setForegroundRole(QPalette::PlaceholderText);
    cardLayout->addWidget(cardIcon_);
    cardLayout->addSpacing(8);
    cardLayout->addWidget(cardName_);
    cardLayout->addWidget(cardDetail_);
    cardLayout->addStretch(1);
    stack_->addWidget(card_);
}

QuickPanelFilePreview::~QuickPanelFilePreview()
{
    if (load_) {
        load_->cancel();
    }
}

void QuickPanelFilePreview::showCard(
    const std::filesystem::path& path, const QString& typeName, const QString& iconName)
{
    kind_ = Kind::card;
    QIcon icon = QIcon::fromTheme(iconName, QIcon::fromTheme(QStringLiteral("text-x-generic")));
    cardIcon_->setPixmap(icon.pixmap(96, 96));
    cardName_->setText(QString::fromStdString(path.filename().string()));
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    QString detail = typeName;
    if (!error) {
        detail += QStringLiteral(" \u00B7 ")
            + QString::fromStdString(formattedByteCount(static_cast<std::int64_t>(size)));
    }
    cardDetail_->setText(detail);
    stack_->setCurrentWidget(card_);
}

void QuickPanelFilePreview::show(const std::filesystem::path& path)
{
    if (path_ == path) {
        return;
    }
    path_ = path;
    failure_.clear();
    if (load_) {
        load_->cancel();
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path.string()));
    showCard(path, type.comment(), type.iconName());
    load_ = PreviewTask::start<LoadedFile>(
        this,
        [path, type](std::stop_token) {
            LoadedFile file;
            const bool pdf = type.inherits(QStringLiteral("application/pdf"));
            if (pdf || type.name().startsWith(QLatin1String("image/"))) {
                // Drawn by the bounded worker: a crafted document costs this preview alone.
                BoundedFileImage drawn = drawCopiedFile(path);
                if (drawn.image.isNull()) {
                    file.failure = std::move(drawn.failure);
                } else {
                    file.kind = pdf ? Kind::pdf : Kind::image;
                    file.image = std::move(drawn.image);
                }
            } else if (type.inherits(QStringLiteral("text/plain"))) {
                if (std::optional<QByteArray> bytes = readPrefix(path, textBytes)) {
                    file.kind = Kind::text;
                    file.text = QString::fromUtf8(*bytes).left(
                        static_cast<qsizetype>(textPreviewMaximumCharacters));
                }
            }
            return file;
        },
        [this](LoadedFile file) {
            switch (file.kind) {
            case Kind::pdf:
            case Kind::image:
                kind_ = file.kind;
                image_->apply(ImageZoomCommand::fit);
                image_->updateImage(file.image);
                stack_->setCurrentWidget(image_);
                break;
            case Kind::text:
                kind_ = Kind::text;
                text_->update(base::Uuid::random(), file.text.toStdString());
                stack_->setCurrentWidget(text_);
                break;
            case Kind::card:
                if (file.failure) {
                    failure_ = QString::fromStdString(*file.failure);
                    cardDetail_->setText(cardDetail_->text() + QLatin1Char('\n')
                        + QString::fromStdString(localized("The preview could not be shown: %1"))
                              .arg(failure_));
                }
                break;
            case Kind::none:
                break;
            }
            Q_EMIT loaded();
        });
}

} // namespace quillarbor

#include "moc_QuickPanelFilePreview.cpp"
