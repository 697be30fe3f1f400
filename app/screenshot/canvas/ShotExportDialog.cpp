#include "app/screenshot/canvas/ShotExportDialog.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ShotOutputAccessory.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>

namespace quillarbor {

namespace {

QString extensionOf(ShotOutputFormat format)
{
    return QString::fromUtf8(rawValue(format).data(), qsizetype(rawValue(format).size()));
}

// The typed name with its extension replaced: only a known export extension is replaced, so
// "v1.2" becomes "v1.2.png", not "v1.png".
QString withExtension(const QString& name, ShotOutputFormat format)
{
    QString base = name;
    const int dot = int(base.lastIndexOf(QLatin1Char('.')));
    if (dot > 0) {
        const QString suffix = base.mid(dot + 1).toLower();
        if (shotOutputFormat(suffix.toStdString()) || suffix == QLatin1String("jpg")) {
            base.truncate(dot);
        }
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
    connect(&options_, &ShotOutputOptions::formatChanged, this, &ShotExportDialog::applyFormat);
    connect(this, &QFileDialog::fileSelected, this,
        [this](const QString& file) { Q_EMIT exportChosen(std::filesystem::path(file.toStdString())); });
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
    setNameFilter(nameFilter(format));
    setDefaultSuffix(extensionOf(format));
    if (!name.isEmpty()) {
        const QString renamed = withExtension(name, format);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            edit->setText(renamed);
        } else {
            selectFile(renamed);
        }
    }
}

} // namespace quillarbor

#include "moc_ShotExportDialog.cpp"
