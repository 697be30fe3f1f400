#include "app/screenshot/canvas/ShotExportDialog.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ShotOutputAccessory.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quillarbor {

namespace {

QString extensionOf(ShotOutputFormat format)
{
    return QString::fromUtf8(rawValue(format).data(), qsizetype(rawValue(format).size()));
}

// The format a name's extension names, when it names one of ours ("jpg" is JPEG's too).
std::optional<ShotOutputFormat> formatOfExtension(const QString& name)
{
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot <= 0) {
        return std::nullopt;
    }
    const QString suffix = name.mid(dot + 1).toLower();
    if (suffix == QLatin1String("jpg")) {
        return ShotOutputFormat::jpeg;
    }
    return shotOutputFormat(suffix.toStdString());
}

// The typed name with its extension replaced: only a known export extension is replaced, so
// "v1.2" becomes "v1.2.png", not "v1.png". A name that already carries one of the format's
// extensions ("photo.jpg" for JPEG) keeps it.
QString withExtension(const QString& name, ShotOutputFormat format)
{
    const std::optional<ShotOutputFormat> named = formatOfExtension(name);
    if (named == format) {
        return name;
    }
    QString base = name;
    if (named) {
        base.truncate(base.lastIndexOf(QLatin1Char('.')));
    }
    return base + QLatin1Char('.') + extensionOf(format);
}

} // namespace

ShotExportDialog::ShotExportDialog(ShotOutputOptions& options, const QString& directory, QWidget* parent)
    : QFileDialog(parent), options_(options)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localizedText("Export Image"));
    // Room for a folder's listing above the settings, which take their own rows.
    resize(780, 580);
    setDirectory(directory);

    accessory_ = new ShotOutputAccessory(options_, this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(accessory_, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignHCenter);
    }
    setNameFilter(nameFilter(options_.format()));
    setDefaultSuffix(extensionOf(options_.format()));
    selectFile(suggestedName(options_.document(), options_.format()));
    // The accessory's picker is where the format is chosen; the dialog's own type box would
    // offer the one filter that follows it, a second place showing the same choice.
    for (const char* name : { "fileTypeCombo", "fileTypeLabel" }) {
        if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
            widget->hide();
        }
    }
    fitListColumns();
    connect(&options_, &ShotOutputOptions::formatChanged, this, &ShotExportDialog::applyFormat);
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        connect(edit, &QLineEdit::textEdited, this, &ShotExportDialog::followTypedExtension);
    }
    connect(this, &QFileDialog::fileSelected, this, [this](const QString& file) {
        // What is written is what the name says, however the name was given.
        if (const std::optional<ShotOutputFormat> named = formatOfExtension(QFileInfo(file).fileName())) {
            options_.setFormat(*named);
        }
        Q_EMIT exportChosen(std::filesystem::path(file.toStdString()));
    });
}

void ShotExportDialog::accept()
{
    // A name without one of the formats' extensions gets the chosen format's before the
    // dialog checks it, so that the question about replacing a file is asked of the file
    // that will be written. A folder's name opens the folder, as it does anywhere.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const QString name = edit->text().trimmed();
        if (!name.isEmpty() && !formatOfExtension(name)
            && !QFileInfo(QDir(directory()).filePath(name)).isDir()) {
            edit->setText(withExtension(name, options_.format()));
        }
    }
    QFileDialog::accept();
}

void ShotExportDialog::followTypedExtension(const QString& name)
{
    if (const std::optional<ShotOutputFormat> named = formatOfExtension(name)) {
        options_.setFormat(*named);
    }
}

void ShotExportDialog::fitListColumns()
{
    auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr) {
        return;
    }
    // Wide enough for each column's title and a typical value in the interface language
    // (sizes and dates are longer in some), measured once rather than over every row of a
    // large folder; the name takes what is left.
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    const QFontMetrics headerMetrics(header->font());
    const QString samples[] = { QString(), QStringLiteral("999.9 MB"), QStringLiteral("PNG File"),
        QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat) };
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 24;
    for (int column = 1; column < header->count() && column < int(std::size(samples)); ++column) {
        const QString title = list->model() != nullptr
            ? list->model()->headerData(column, Qt::Horizontal).toString()
            : QString();
        const int width
            = std::max(headerMetrics.horizontalAdvance(title), metrics.horizontalAdvance(samples[column]));
        header->resizeSection(column, std::max(header->sectionSize(column), width + padding));
    }
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

void ShotExportDialog::startEstimates(
    base::Scheduler& scheduler, platform::MainThread& mainThread, ShotOutputEstimate::Trial trial)
{
    if (estimate_ != nullptr) {
        return;
    }
    estimate_ = new ShotOutputEstimate(options_, scheduler, mainThread, std::move(trial), this);
    estimate_->start();
}

QString ShotExportDialog::typedName() const
{
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        return edit->text();
    }
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).fileName();
}

QString ShotExportDialog::suggestedName(const ScreenshotDocument& document, ShotOutputFormat format)
{
    QString title = document.title.trimmed();
    // A title is a name, never a path, and one every file system takes: FAT, exFAT and SMB
    // shares refuse a colon and a few more, so a capture's time reads 10.45.04.
    title.replace(QLatin1Char(':'), QLatin1Char('.'));
    for (const QChar refused : QStringView(u"/\\*?\"<>|")) {
        title.replace(refused, QLatin1Char('-'));
    }
    title.remove(QChar(0));
    if (title.isEmpty() || title == QLatin1String(".") || title == QLatin1String("..")) {
        title = localizedText("Screenshot");
    }
    return title + QLatin1Char('.') + extensionOf(format);
}

QString ShotExportDialog::nameFilter(ShotOutputFormat format)
{
    const QString extension = extensionOf(format);
    QString patterns = QStringLiteral("*.") + extension;
    if (format == ShotOutputFormat::jpeg) {
        patterns += QStringLiteral(" *.jpg");
    }
    return QStringLiteral("%1 (%2)").arg(displayName(format), patterns);
}

void ShotExportDialog::applyFormat()
{
    const ShotOutputFormat format = options_.format();
    const QString name = typedName();
    // Qt's dialog puts the new filter's extension on the name itself, which would turn a typed
    // "photo.JPG" into "photo.jpeg": the name is set from what was typed instead.
    setNameFilter(nameFilter(format));
    setDefaultSuffix(extensionOf(format));
    const QString renamed = withExtension(name, format);
    if (!name.isEmpty() && typedName() != renamed) {
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            edit->setText(renamed);
        } else {
            selectFile(renamed);
        }
    }
}

} // namespace quillarbor

#include "moc_ShotExportDialog.cpp"
