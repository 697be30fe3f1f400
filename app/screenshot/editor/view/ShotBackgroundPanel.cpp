#include "app/screenshot/editor/view/ShotBackgroundPanel.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "platform/DesktopWallpaper.h"
#include "platform/MainThread.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <unordered_set>

namespace quillarbor {

namespace {

constexpr int swatchColumns = 4;
constexpr int swatchSpacing = 8;
constexpr int swatchHeight = 36;
constexpr double swatchRadius = 8;
constexpr std::size_t recentShown = 4;
constexpr std::size_t swatchCacheLimit = 600;
constexpr int fillKindHeight = 42;
constexpr int fillKindPadding = 3;
constexpr int fillKindSpacing = 2;

// Painted swatches by fill, size and pixel ratio, on the main thread; the oldest go first.
struct SwatchImageCache {
    std::map<QString, QImage> images;
    std::list<QString> order;
    std::set<QString> pending;
};

SwatchImageCache& swatchCache()
{
    static SwatchImageCache cache;
    return cache;
}

QString swatchKey(const ShotBackground& fill, QSize pixels, qreal ratio)
{
    return QString::fromStdString(toJson(fill).dump()) + QLatin1Char('@') + QString::number(pixels.width())
        + QLatin1Char('x') + QString::number(pixels.height()) + QLatin1Char('@') + QString::number(ratio);
}

void storeSwatch(const QString& key, QImage image)
{
    SwatchImageCache& cache = swatchCache();
    cache.pending.erase(key);
    if (!cache.images.contains(key)) {
        cache.order.push_back(key);
    }
    cache.images[key] = std::move(image);
    while (cache.order.size() > swatchCacheLimit) {
        cache.images.erase(cache.order.front());
        cache.order.pop_front();
    }
}

// A picture file read from the disk itself: the desktop picture, which is no material.
bool paintPictureFile(QPainter& painter, const QString& path, QSizeF size, qreal ratio)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) {
        return false;
    }
    const QSizeF wanted = size * ratio;
    const QSize scaled = QSizeF(full).scaled(wanted, Qt::KeepAspectRatioByExpanding).toSize();
    reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return false;
    }
    const QRectF target(QPointF(0, 0), size);
    const QRectF source(
        QPointF((picture.width() - wanted.width()) / 2, (picture.height() - wanted.height()) / 2), wanted);
    painter.drawImage(target, picture, source);
    return true;
}

QPainterPath roundedTile(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

ShotBackgroundTab shotBackgroundTab(ShotBackground::Kind kind)
{
    using Kind = ShotBackground::Kind;
    switch (kind) {
    case Kind::transparent:
        return ShotBackgroundTab::none;
    case Kind::solid:
    case Kind::grid:
    case Kind::dots:
        return ShotBackgroundTab::solid;
    case Kind::gradient:
    case Kind::glow:
        return ShotBackgroundTab::gradient;
    case Kind::image:
    case Kind::wallpaper:
        return ShotBackgroundTab::wallpaper;
    case Kind::mesh:
        return ShotBackgroundTab::mesh;
    }
    return ShotBackgroundTab::gradient;
}

ShotBackgroundTab shotOpeningBackgroundTab(ShotBackground::Kind kind)
{
    return kind == ShotBackground::Kind::transparent ? ShotBackgroundTab::gradient : shotBackgroundTab(kind);
}

std::optional<ShotBackgroundTab> shotBackgroundTabAfterChange(ShotBackgroundTab current,
    const ShotBackground& background, const std::vector<ShotBackgroundCollection>& currentSections)
{
    if (background.kind == ShotBackground::Kind::transparent) {
        return std::nullopt;
    }
    for (const ShotBackgroundCollection& collection : currentSections) {
        for (const ShotBackgroundSwatch& swatch : collection.swatches) {
            if (swatch.fill.hasSameFill(background)) {
                return std::nullopt;
            }
        }
    }
    const ShotBackgroundTab next = shotBackgroundTab(background.kind);
    return next == current ? std::nullopt : std::optional(next);
}

std::vector<ShotBackgroundCollection> shotBackgroundSections(ShotBackgroundTab tab,
    const std::vector<ShotColor>& palette, const ShotBackground& documentBackground,
    const std::optional<std::filesystem::path>& desktopPicture)
{
    std::vector<ShotBackgroundCollection> sections = ShotBackgroundCollection::collections(tab);
    if (tab == ShotBackgroundTab::gradient || tab == ShotBackgroundTab::mesh) {
        if (auto own = ShotBackgroundCollection::fromScreenshot(palette)) {
            sections.insert(sections.begin(), std::move(*own));
        }
    }
    if (tab == ShotBackgroundTab::wallpaper) {
        ShotBackgroundCollection images { QStringLiteral("images"), QString::fromUtf8(localizable("Images")),
            {} };
        std::optional<QString> desktopPath;
        if (desktopPicture) {
            desktopPath = QString::fromStdString(desktopPicture->string());
            ShotBackground fill;
            fill.kind = ShotBackground::Kind::image;
            fill.imagePath = desktopPath;
            images.swatches.push_back({ QStringLiteral("desktop"), fill });
        }
        if (documentBackground.kind == ShotBackground::Kind::image) {
            const std::optional<QString>& own = documentBackground.imagePath;
            const bool repeats = desktopPath ? own == desktopPath : !own.has_value();
            if (!repeats) {
                images.swatches.push_back(
                    { QStringLiteral("custom"), ShotBackground {}.applyingFill(documentBackground) });
            }
        }
        sections.insert(sections.begin(), std::move(images));
    }
    return sections;
}

std::vector<ShotBackgroundSwatch> shotRecentSwatches(
    const std::vector<ShotBackground>& recent, ShotBackgroundTab tab)
{
    std::vector<ShotBackgroundSwatch> swatches;
    for (const ShotBackground& fill : recent) {
        if (swatches.size() == recentShown) {
            break;
        }
        if (shotBackgroundTab(fill.kind) == tab) {
            swatches.push_back({ QStringLiteral("recent.") + QString::number(swatches.size()), fill });
        }
    }
    return swatches;
}

std::vector<ShotPreset> shotUserPresets(const std::vector<ShotPreset>& presets)
{
    std::unordered_set<base::Uuid> builtIn;
    for (const ShotPreset& preset : builtInPresets()) {
        builtIn.insert(preset.id);
    }
    std::vector<ShotPreset> users;
    for (const ShotPreset& preset : presets) {
        if (!builtIn.contains(preset.id)) {
            users.push_back(preset);
        }
    }
    return users;
}

std::string_view shotBackgroundTabTitle(ShotBackgroundTab tab)
{
    switch (tab) {
    case ShotBackgroundTab::gradient:
        return localizable("Gradient");
    case ShotBackgroundTab::mesh:
        return localizable("Mesh");
    case ShotBackgroundTab::wallpaper:
        return localizable("Wallpaper");
    case ShotBackgroundTab::solid:
        return localizable("Solid");
    case ShotBackgroundTab::none:
        return localizable("None");
    }
    return {};
}

// Swatch pictures --------------------------------------------------------------------------

QImage paintShotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const std::optional<ShotMaterials>& materials)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (fill.kind == ShotBackground::Kind::transparent || pixels.isEmpty()) {
        return image;
    }
    const QSizeF size = QSizeF(pixels) / ratio;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedTile(QRectF(QPointF(0, 0), size), swatchRadius));
    const bool material = fill.imagePath && ShotMaterials::materialName(*fill.imagePath);
    if (fill.kind == ShotBackground::Kind::image && fill.imagePath && !material) {
        painter.fillRect(QRectF(QPointF(0, 0), size), fill.color.toQColor());
        paintPictureFile(painter, *fill.imagePath, size, ratio);
        return image;
    }
    ScreenshotDocument document;
    document.canvasSize = size;
    document.background = fill;
    document.background.padding = 0;
    document.background.aspect = 0;
    document.background.outerRadius = swatchRadius;
    document.background.shadow = 0;
    drawShotBackground(document, painter, std::nullopt, materials ? &*materials : nullptr);
    return image;
}

QImage shotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const ShotSwatchPainting& painting)
{
    SwatchImageCache& cache = swatchCache();
    const QString key = swatchKey(fill, pixels, ratio);
    if (auto found = cache.images.find(key); found != cache.images.end()) {
        return found->second;
    }
    if (!painting.background || !painting.mainThread) {
        QImage image = paintShotSwatchImage(fill, pixels, ratio, painting.materials);
        storeSwatch(key, image);
        return image;
    }
    if (cache.pending.insert(key).second) {
        platform::MainThread* mainThread = painting.mainThread;
        painting.background([fill, pixels, ratio, materials = painting.materials, key, mainThread] {
            QImage image = paintShotSwatchImage(fill, pixels, ratio, materials);
            mainThread->post([key, image = std::move(image)]() mutable {
                storeSwatch(key, std::move(image));
                Q_EMIT ShotSwatchImageNotifier::shared().painted();
            });
        });
    }
    return {};
}

ShotSwatchImageNotifier& ShotSwatchImageNotifier::shared()
{
    static ShotSwatchImageNotifier notifier;
    return notifier;
}

void clearShotSwatchImages()
{
    SwatchImageCache& cache = swatchCache();
    cache.images.clear();
    cache.order.clear();
    cache.pending.clear();
}

// Swatch grid ------------------------------------------------------------------------------

ShotSwatchGrid::ShotSwatchGrid(QString title, const ShotSwatchPainting& painting, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), painting_(painting)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localizedText(title_.toStdString()));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A picture painted for another grid may be the one this grid waits for.
    connect(
        &ShotSwatchImageNotifier::shared(), &ShotSwatchImageNotifier::painted, this, [this] { update(); });
}

void ShotSwatchGrid::setSwatches(std::vector<ShotBackgroundSwatch> swatches, bool showsAddImage)
{
    const bool resized = swatches.size() != swatches_.size() || showsAddImage != addImage_;
    // The panel sets its swatches again after every edit; the same tiles need no new paint.
    const bool same = !resized
        && std::equal(swatches.begin(), swatches.end(), swatches_.begin(),
            [](const ShotBackgroundSwatch& a, const ShotBackgroundSwatch& b) {
                return a.id == b.id && a.fill == b.fill;
            });
    swatches_ = std::move(swatches);
    addImage_ = showsAddImage;
    current_ = std::clamp(current_, 0, std::max(tileCount() - 1, 0));
    if (resized) {
        updateGeometry();
    }
    if (!same) {
        update();
    }
}

void ShotSwatchGrid::setCurrentFill(const ShotBackground& fill)
{
    // Only which tile is marked shows of the fill: padding or corners move nothing here.
    const int before = selectedIndex();
    currentFill_ = fill;
    if (selectedIndex() != before) {
        update();
    }
}

int ShotSwatchGrid::selectedIndex() const
{
    for (std::size_t index = 0; index < swatches_.size(); ++index) {
        if (swatches_[index].fill.hasSameFill(currentFill_)) {
            return int(index);
        }
    }
    return -1;
}

int ShotSwatchGrid::tileCount() const
{
    return int(swatches_.size()) + (addImage_ ? 1 : 0);
}

int ShotSwatchGrid::heightForWidth(int) const
{
    const int rows = (tileCount() + swatchColumns - 1) / swatchColumns;
    return rows == 0 ? 0 : rows * swatchHeight + (rows - 1) * swatchSpacing;
}

QSize ShotSwatchGrid::sizeHint() const
{
    return { 220, heightForWidth(220) };
}

QSize ShotSwatchGrid::minimumSizeHint() const
{
    return { swatchColumns * 10 + (swatchColumns - 1) * swatchSpacing, heightForWidth(220) };
}

QRect ShotSwatchGrid::tileRect(int index) const
{
    const double column = (width() - (swatchColumns - 1) * swatchSpacing) / double(swatchColumns);
    const int row = index / swatchColumns;
    const int col = index % swatchColumns;
    const int left = int(std::lround(col * (column + swatchSpacing)));
    const int right = int(std::lround(col * (column + swatchSpacing) + column));
    return { left, row * (swatchHeight + swatchSpacing), right - left, swatchHeight };
}

void ShotSwatchGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = devicePixelRatioF();
    const QColor primary = palette().color(QPalette::WindowText);
    const int selected = selectedIndex();
    for (int index = 0; index < tileCount(); ++index) {
        const QRectF tile = tileRect(index);
        if (index < int(swatches_.size())) {
            const ShotBackground& fill = swatches_[std::size_t(index)].fill;
            const QSize pixels = (tile.size() * ratio).toSize();
            const QImage picture = shotSwatchImage(fill, pixels, ratio, painting_);
            if (picture.isNull()) {
                // Until the picture is painted, the fill's base colour.
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill.color.toQColor());
                painter.drawPath(roundedTile(tile, swatchRadius));
            } else {
                painter.drawImage(tile.topLeft(), picture);
            }
            if (index == selected) {
                painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(roundedTile(tile.adjusted(1, 1, -1, -1), swatchRadius - 1));
            } else {
                QColor ring = primary;
                ring.setAlphaF(0.08);
                painter.setPen(QPen(ring, 0.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(roundedTile(tile.adjusted(0.25, 0.25, -0.25, -0.25), swatchRadius));
            }
        } else {
            QColor fill = primary;
            fill.setAlphaF(0.05);
            QColor ring = primary;
            ring.setAlphaF(0.1);
            painter.setPen(QPen(ring, 0.5));
            painter.setBrush(fill);
            painter.drawPath(roundedTile(tile.adjusted(0.25, 0.25, -0.25, -0.25), swatchRadius));
            QColor secondary = primary;
            secondary.setAlphaF(0.6);
            const int symbol = 13;
            painter.drawPixmap(QRectF(tile.center() - QPointF(symbol, symbol) / 2, QSizeF(symbol, symbol)),
                symbolPixmap("plus", symbol, secondary, ratio), QRectF());
        }
        if (hasFocus() && index == current_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(roundedTile(tile.adjusted(-1.5, -1.5, 1.5, 1.5), swatchRadius + 1.5));
        }
    }
}

void ShotSwatchGrid::activate(int index)
{
    if (index < 0 || index >= tileCount()) {
        return;
    }
    current_ = index;
    update();
    if (index < int(swatches_.size())) {
        if (chosen) {
            // A copy: choosing rebuilds the sections this swatch came from.
            const ShotBackgroundSwatch swatch = swatches_[std::size_t(index)];
            chosen(swatch);
        }
    } else if (addImage) {
        addImage();
    }
}

void ShotSwatchGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    for (int index = 0; index < tileCount(); ++index) {
        if (tileRect(index).contains(event->position().toPoint())) {
            activate(index);
            return;
        }
    }
}

void ShotSwatchGrid::keyPressEvent(QKeyEvent* event)
{
    int next = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        next -= 1;
        break;
    case Qt::Key_Right:
        next += 1;
        break;
    case Qt::Key_Up:
        next -= swatchColumns;
        break;
    case Qt::Key_Down:
        next += swatchColumns;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next >= 0 && next < tileCount()) {
        current_ = next;
        update();
    }
    event->accept();
}

// Fill-kind bar ----------------------------------------------------------------------------

namespace {

// The tab icons, drawn in a 13-point square.
void paintFillKindIcon(
    QPainter& painter, ShotBackgroundTab tab, const QRectF& box, const QColor& color, qreal ratio)
{
    painter.save();
    painter.setPen(QPen(color, 1.3));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = box.adjusted(1, 1, -1, -1);
    switch (tab) {
    case ShotBackgroundTab::gradient: {
        painter.drawEllipse(inner);
        QPainterPath half;
        half.moveTo(inner.center().x(), inner.top());
        half.arcTo(inner, 90, 180);
        half.closeSubpath();
        painter.fillPath(half, color);
        break;
    }
    case ShotBackgroundTab::mesh:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const QPointF& point : { QPointF(0.3, 0.35), QPointF(0.72, 0.3), QPointF(0.5, 0.72) }) {
            const QPointF centre
                = inner.topLeft() + QPointF(point.x() * inner.width(), point.y() * inner.height());
            painter.drawEllipse(centre, inner.width() * 0.2, inner.width() * 0.2);
        }
        break;
    case ShotBackgroundTab::wallpaper:
        painter.drawPixmap(box, symbolPixmap("photo", int(std::ceil(box.width())), color, ratio), QRectF());
        break;
    case ShotBackgroundTab::solid:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(inner, 2.5, 2.5);
        break;
    case ShotBackgroundTab::none:
        painter.setPen(QPen(color, 1.2, Qt::DashLine));
        painter.drawRoundedRect(inner, 2.5, 2.5);
        break;
    }
    painter.restore();
}

} // namespace

ShotFillKindBar::ShotFillKindBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localizedText("Background"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QSize ShotFillKindBar::sizeHint() const
{
    return { 220, fillKindHeight + 2 * fillKindPadding };
}

void ShotFillKindBar::setTab(ShotBackgroundTab tab)
{
    if (tab_ != tab) {
        tab_ = tab;
        setAccessibleDescription(localizedText(shotBackgroundTabTitle(tab)));
        update();
    }
}

QRect ShotFillKindBar::tileRect(ShotBackgroundTab tab) const
{
    const int count = int(std::size(allShotBackgroundTabs));
    const int index = int(std::ranges::find(allShotBackgroundTabs, tab) - std::begin(allShotBackgroundTabs));
    const double inner = width() - 2 * fillKindPadding - (count - 1) * fillKindSpacing;
    const double tile = inner / count;
    const int left = int(std::lround(fillKindPadding + index * (tile + fillKindSpacing)));
    const int right = int(std::lround(fillKindPadding + index * (tile + fillKindSpacing) + tile));
    return { left, fillKindPadding, right - left, fillKindHeight };
}

void ShotFillKindBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkAppearance();
    const QColor primary = palette().color(QPalette::WindowText);
    QColor track = primary;
    track.setAlphaF(0.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);

    // One size for every label: 10 points, down to four fifths where the longest needs it.
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    const double room = tileRect(ShotBackgroundTab::gradient).width() - 2;
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        if (QFontMetricsF(labelFont).horizontalAdvance(localizedText(shotBackgroundTabTitle(tab))) > room) {
            labelFont.setPixelSize(8);
        }
    }
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        const QRectF tile = tileRect(tab);
        const bool selected = tab == tab_;
        FloatingSelectedChip::paint(painter, roundedTile(tile, 9), dark, selected);
        QColor color = primary;
        if (!selected) {
            color.setAlphaF(0.6);
        }
        const double icon = 13;
        const double top = tile.top() + (tile.height() - icon - 3 - 12) / 2;
        paintFillKindIcon(
            painter, tab, QRectF(tile.center().x() - icon / 2, top, icon, icon), color, devicePixelRatioF());
        const QString label = localizedText(shotBackgroundTabTitle(tab));
        painter.setFont(labelFont);
        painter.setPen(color);
        const QString shown = QFontMetricsF(labelFont).elidedText(label, Qt::ElideRight, tile.width() - 2);
        painter.drawText(QRectF(tile.left(), top + icon + 3, tile.width(), 12),
            Qt::AlignHCenter | Qt::AlignVCenter, shown);
        if (selected && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(roundedTile(tile.adjusted(1, 1, -1, -1), 8));
        }
    }
}

void ShotFillKindBar::mousePressEvent(QMouseEvent* event)
{
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        if (tileRect(tab).contains(event->position().toPoint())) {
            if (chosen) {
                chosen(tab);
            }
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void ShotFillKindBar::keyPressEvent(QKeyEvent* event)
{
    const auto* at = std::ranges::find(allShotBackgroundTabs, tab_);
    const auto index = at - std::begin(allShotBackgroundTabs);
    const auto count = std::ssize(allShotBackgroundTabs);
    std::ptrdiff_t next = index;
    if (event->key() == Qt::Key_Left) {
        next = std::max<std::ptrdiff_t>(index - 1, 0);
    } else if (event->key() == Qt::Key_Right) {
        next = std::min<std::ptrdiff_t>(index + 1, count - 1);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    if (next != index && chosen) {
        chosen(allShotBackgroundTabs[next]);
    }
    event->accept();
}

// Presets ----------------------------------------------------------------------------------

void applyShotPreset(ScreenshotEditorState& state, const ShotPreset& preset)
{
    state.commitDocumentEdit(
        [background = preset.background](ScreenshotDocument& document) { document.background = background; });
}

void deleteShotPreset(ScreenshotEditorView& view, const ShotPreset& preset)
{
    ScreenshotEditorState& state = view.state();
    const std::vector<ShotPreset> before = state.presets();
    std::vector<ShotPreset> after = before;
    std::erase_if(after, [&preset](const ShotPreset& candidate) { return candidate.id == preset.id; });
    state.setPresets(after);
    if (state.autoApplyPresetID() == preset.id) {
        state.setAutoApplyPresetID(std::nullopt);
        view.autoApplyPresetID.reset();
    }
    QPointer<ScreenshotEditorState> guard(&state);
    view.workspace().deletePreset(
        preset.id, state, [guard, preset, before](std::expected<void, QString> written) {
            if (written || !guard) {
                return;
            }
            guard->setError(written.error());
            // Back where it stood, unless something put it back already.
            std::vector<ShotPreset> presets = guard->presets();
            if (std::ranges::any_of(
                    presets, [&preset](const ShotPreset& item) { return item.id == preset.id; })) {
                return;
            }
            const auto old = std::ranges::find_if(
                before, [&preset](const ShotPreset& item) { return item.id == preset.id; });
            const std::size_t position
                = std::min<std::size_t>(std::size_t(old - before.begin()), presets.size());
            presets.insert(presets.begin() + std::ptrdiff_t(position), preset);
            guard->setPresets(presets);
        });
}

void fillShotPresetsMenu(QMenu& menu, ScreenshotEditorView& view)
{
    menu.clear();
    ScreenshotEditorState& state = view.state();
    // Another window may have changed the choice since this one opened.
    view.autoApplyPresetID = state.autoApplyPresetID();
    const std::vector<ShotPreset> presets = shotUserPresets(state.presets());
    QPointer<ScreenshotEditorState> guard(&state);
    QPointer<ScreenshotEditorView> owner(&view);
    const auto escaped = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };

    if (!presets.empty()) {
        menu.addSection(localizedText("Styles"));
        for (const ShotPreset& preset : presets) {
            menu.addAction(escaped(preset.displayName()), &menu, [guard, preset] {
                if (guard) {
                    applyShotPreset(*guard, preset);
                }
            });
        }
    }
    QAction* save = menu.addAction(localizedText("Save Preset…"), &menu, [owner] {
        if (owner) {
            owner->presetPrompt().prompt();
        }
    });
    save->setEnabled(view.workspace().supports(ShotWorkspaceOperation::savePreset));

    QMenu* autoApply = menu.addMenu(localizedText("Apply After Capture"));
    const auto choose = [guard, owner](std::optional<base::Uuid> id) {
        if (guard) {
            guard->setAutoApplyPresetID(id);
        }
        if (owner) {
            owner->autoApplyPresetID = id;
        }
    };
    QAction* off = autoApply->addAction(localizedText("Off"), autoApply, [choose] { choose(std::nullopt); });
    off->setCheckable(true);
    off->setChecked(!view.autoApplyPresetID);
    for (const ShotPreset& preset : presets) {
        QAction* item = autoApply->addAction(
            escaped(preset.displayName()), autoApply, [choose, id = preset.id] { choose(id); });
        item->setCheckable(true);
        item->setChecked(view.autoApplyPresetID == preset.id);
    }
    autoApply->addSeparator();
    QAction* hint = autoApply->addAction(localizedText("Hold Shift while capturing to skip."));
    hint->setEnabled(false);

    menu.addSeparator();
    const bool files = view.workspace().supports(ShotWorkspaceOperation::presetFiles);
    QAction* import = menu.addAction(localizedText("Import Presets…"), &menu, [guard, owner] {
        if (guard && owner) {
            owner->workspace().importPresets(*guard);
        }
    });
    QAction* exportAction = menu.addAction(localizedText("Export Presets…"), &menu, [guard, owner] {
        if (guard && owner) {
            owner->workspace().exportPresets(*guard);
        }
    });
    import->setEnabled(files);
    exportAction->setEnabled(files);

    if (!presets.empty()) {
        QMenu* remove = menu.addMenu(localizedText("Delete"));
        for (const ShotPreset& preset : presets) {
            remove->addAction(escaped(preset.displayName()), remove, [owner, preset] {
                if (owner) {
                    deleteShotPreset(*owner, preset);
                }
            });
        }
    }
}

// Panel ------------------------------------------------------------------------------------

namespace {

QLabel* panelHeadline(std::string_view key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key), parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    label->setFont(font);
    return label;
}

QLabel* sectionCaption(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key.toStdString()), parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(std::max(font.pointSizeF() - 1.5, 7.0));
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

ShotBackgroundPanel::ShotBackgroundPanel(
    ScreenshotEditorView& view, ShotSwatchPainting painting, QWidget* parent)
    : QWidget(parent), view_(view), state_(&view.state()), painting_(std::move(painting))
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(panelHeadline(localizable("Background"), this));
    header->addStretch(1);
    presetsButton_ = makeSymbolButton("ellipsis", 22, localizedText("Manage Presets"), this);
    presetsMenu_ = new QMenu(presetsButton_);
    connect(presetsMenu_, &QMenu::aboutToShow, this, [this] { fillShotPresetsMenu(*presetsMenu_, view_); });
    presetsButton_->setMenu(presetsMenu_);
    presetsButton_->setPopupMode(QToolButton::InstantPopup);
    closeButton_ = makeSymbolButton("xmark", 22, localizedText("Close background"), this);
    connect(closeButton_, &QToolButton::clicked, this, [this] {
        if (state_) {
            state_->hideBackgroundPanel();
        }
    });
    header->addWidget(presetsButton_);
    header->addWidget(closeButton_);
    column_->addLayout(header);

    tabBar_ = new ShotFillKindBar(this);
    tabBar_->setTab(view_.backgroundTab);
    tabBar_->chosen = [this](ShotBackgroundTab tab) { selectTab(tab); };
    column_->addWidget(tabBar_);

    fillWidget_ = new QWidget(this);
    fillArea_ = new QVBoxLayout(fillWidget_);
    fillArea_->setContentsMargins(0, 0, 0, 0);
    fillArea_->setSpacing(14);
    sectionsWidget_ = new QWidget(fillWidget_);
    sectionsArea_ = new QVBoxLayout(sectionsWidget_);
    sectionsArea_->setContentsMargins(0, 0, 0, 0);
    sectionsArea_->setSpacing(14);
    fillArea_->addWidget(sectionsWidget_);
    adjustments_
        = new ShotBackgroundControls(view_, ShotBackgroundControls::Part::fillAdjustments, fillWidget_);
    fillArea_->addWidget(adjustments_);
    column_->addWidget(fillWidget_);
    frame_ = new ShotBackgroundControls(view_, ShotBackgroundControls::Part::frameSections, this);
    column_->addWidget(frame_);
    for (ShotBackgroundControls* controls : { adjustments_, frame_ }) {
        connect(controls, &ShotBackgroundControls::rowsChanged, this, &ShotBackgroundPanel::sectionsChanged);
    }

    ScreenshotEditorState* state = state_;
    lastBackground_ = state->document().background;
    connect(state, &ScreenshotEditorState::documentChanged, this, [this] { documentChanged(); });
    connect(state, &ScreenshotEditorState::screenshotPaletteChanged, this, [this] { reload(); });
    connect(state, &ScreenshotEditorState::showsBackgroundChanged, this, [this] {
        if (state_ && state_->showsBackground()) {
            opened();
        }
    });
    if (state->showsBackground()) {
        opened();
    } else {
        reload();
    }
}

ShotBackgroundPanel::~ShotBackgroundPanel() = default;

std::vector<ShotSwatchGrid*> ShotBackgroundPanel::sections() const
{
    std::vector<ShotSwatchGrid*> grids;
    const auto shown = pages_.find(shownPage_);
    if (shown == pages_.end()) {
        return grids;
    }
    for (const auto& [title, widget] : shown->second.sections) {
        if (auto* grid = widget->findChild<ShotSwatchGrid*>()) {
            grids.push_back(grid);
        }
    }
    return grids;
}

ShotSwatchGrid* ShotBackgroundPanel::section(const QString& title) const
{
    const auto shown = pages_.find(shownPage_);
    if (shown == pages_.end()) {
        return nullptr;
    }
    for (const auto& [key, widget] : shown->second.sections) {
        if (key == title) {
            return widget->findChild<ShotSwatchGrid*>();
        }
    }
    return nullptr;
}

ShotBackgroundPanel::TabPage& ShotBackgroundPanel::page(ShotBackgroundTab tab)
{
    TabPage& page = pages_[tab];
    if (!page.widget) {
        page.widget = new QWidget(sectionsWidget_);
        page.area = new QVBoxLayout(page.widget);
        page.area->setContentsMargins(0, 0, 0, 0);
        page.area->setSpacing(14);
        page.widget->hide();
        sectionsArea_->addWidget(page.widget);
    }
    return page;
}

void ShotBackgroundPanel::opened()
{
    if (!state_) {
        return;
    }
    selectTab(shotOpeningBackgroundTab(state_->document().background.kind));
    // New colours for "From Screenshot"; the palette's signal shows them.
    state_->refreshScreenshotPalette(state_->document());
    reload();
}

void ShotBackgroundPanel::requestDesktopPicture()
{
    const platform::DesktopWallpaper* wallpaper = view_.services().wallpaper;
    if (!wallpaper || !painting_.background || !painting_.mainThread) {
        return;
    }
    if (desktopReading_) {
        desktopReadAgain_ = true;
        return;
    }
    desktopReading_ = true;
    const bool dark = editorIsDark();
    QPointer<ShotBackgroundPanel> guard(this);
    platform::MainThread* mainThread = painting_.mainThread;
    painting_.background([wallpaper, dark, mainThread, guard] {
        std::optional<std::filesystem::path> picture = wallpaper->picture(dark);
        mainThread->post([guard, picture = std::move(picture)] {
            if (guard) {
                guard->desktopPictureRead(picture);
            }
        });
    });
}

void ShotBackgroundPanel::desktopPictureRead(std::optional<std::filesystem::path> picture)
{
    desktopReading_ = false;
    const bool again = std::exchange(desktopReadAgain_, false);
    if (picture != desktopPicture_) {
        // The layout this makes asks for the next read itself.
        setDesktopPicture(std::move(picture));
    } else if (again) {
        requestDesktopPicture();
    }
}

void ShotBackgroundPanel::setDesktopPicture(std::optional<std::filesystem::path> picture)
{
    desktopPicture_ = std::move(picture);
    reload();
}

void ShotBackgroundPanel::selectTab(ShotBackgroundTab tab)
{
    view_.backgroundTab = tab;
    tabBar_->setTab(tab);
    if (tab == ShotBackgroundTab::none && state_) {
        ShotBackground none;
        none.kind = ShotBackground::Kind::transparent;
        state_->chooseBackground(none);
    }
    reload();
}

void ShotBackgroundPanel::documentChanged()
{
    if (!state_) {
        return;
    }
    const ShotBackground& background = state_->document().background;
    if (background == lastBackground_) {
        return;
    }
    lastBackground_ = background;
    if (auto next = shotBackgroundTabAfterChange(view_.backgroundTab, background, collections_)) {
        view_.backgroundTab = *next;
        tabBar_->setTab(*next);
    }
    reload();
}

void ShotBackgroundPanel::reload()
{
    if (!state_) {
        return;
    }
    tabBar_->setTab(view_.backgroundTab);
    collections_ = shotBackgroundSections(
        view_.backgroundTab, state_->screenshotPalette(), state_->document().background, desktopPicture_);
    rebuildSections();
    adjustments_->reload();
    frame_->reload();
    // The sections are made anew at each layout, the desktop picture with them: what it reads
    // now shows in a moment.
    if (state_->showsBackground()) {
        requestDesktopPicture();
    }
}

void ShotBackgroundPanel::rebuildSections()
{
    const ShotBackgroundTab tab = view_.backgroundTab;
    fillWidget_->setVisible(tab != ShotBackgroundTab::none);
    std::vector<std::pair<QString, std::vector<ShotBackgroundSwatch>>> wanted;
    std::vector<bool> addImage;
    if (tab != ShotBackgroundTab::none) {
        if (auto recent = shotRecentSwatches(state_->recentBackgrounds(), tab); !recent.empty()) {
            wanted.emplace_back(QString::fromUtf8(localizable("Recent")), std::move(recent));
            addImage.push_back(false);
        }
        for (const ShotBackgroundCollection& collection : collections_) {
            wanted.emplace_back(collection.title, collection.swatches);
            addImage.push_back(collection.id == QStringLiteral("images"));
        }
    }
    // A section keeps its widget (and the keyboard focus in it) while its title stays: the first
    // choice adds "Recent" above the grid the person is in, and rebuilding that grid would drop
    // them out of it. A section its tab no longer lists waits hidden on the tab's page; only
    // titles never seen there are made.
    TabPage& shown = page(tab);
    std::vector<std::pair<QString, QWidget*>> kept;
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const QString& title = wanted[index].first;
        auto found = std::find_if(shown.sections.begin(), shown.sections.end(),
            [&title](const std::pair<QString, QWidget*>& section) { return section.first == title; });
        if (found != shown.sections.end()) {
            kept.push_back(*found);
            shown.sections.erase(found);
            continue;
        }
        if (auto waiting = shown.waiting.find(title); waiting != shown.waiting.end()) {
            kept.emplace_back(title, waiting->second);
            shown.waiting.erase(waiting);
            continue;
        }
        auto* block = new QWidget(shown.widget);
        auto* stack = new QVBoxLayout(block);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        stack->addWidget(sectionCaption(title, block));
        auto* grid = new ShotSwatchGrid(title, painting_, block);
        grid->chosen = [this](const ShotBackgroundSwatch& swatch) { choose(swatch); };
        grid->addImage = [this] { chooseBackgroundImage(); };
        stack->addWidget(grid);
        kept.emplace_back(title, block);
    }
    for (auto& [title, widget] : shown.sections) {
        widget->hide();
        shown.area->removeWidget(widget);
        shown.waiting.emplace(title, widget);
    }
    shown.sections = std::move(kept);
    for (std::size_t index = 0; index < shown.sections.size(); ++index) {
        QWidget* block = shown.sections[index].second;
        if (shown.area->indexOf(block) != int(index)) {
            shown.area->removeWidget(block);
            shown.area->insertWidget(int(index), block);
        }
        block->setVisible(true);
    }
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        auto* grid = shown.sections[index].second->findChild<ShotSwatchGrid*>();
        grid->setSwatches(std::move(wanted[index].second), addImage[index]);
        grid->setCurrentFill(state_->document().background);
    }
    // The old page goes before the new one shows, so the column never holds both.
    for (auto& [other, hidden] : pages_) {
        if (other != tab && !hidden.widget->isHidden()) {
            hidden.widget->hide();
        }
    }
    shown.widget->setVisible(true);
    shownPage_ = tab;
    Q_EMIT sectionsChanged();
}

void ShotBackgroundPanel::choose(const ShotBackgroundSwatch& swatch)
{
    if (!state_) {
        return;
    }
    // The desktop picture is no material of the repository: the workspace stores a copy first,
    // as it does for Add Image….
    if (swatch.id == QStringLiteral("desktop") && swatch.fill.imagePath) {
        view_.workspace().setBackgroundImage(swatch.fill.imagePath->toStdString(), *state_);
        return;
    }
    state_->chooseBackground(swatch.fill);
    reload();
}

void ShotBackgroundPanel::chooseBackgroundImage()
{
    QPointer<ShotBackgroundPanel> guard(this);
    const auto chosen = [guard](std::filesystem::path file) {
        if (guard && guard->state_ && !file.empty()) {
            guard->view_.workspace().setBackgroundImage(file, *guard->state_);
        }
    };
    if (view_.services().chooseBackgroundImage) {
        view_.services().chooseBackgroundImage(window(), chosen);
        return;
    }
    auto* dialog = new QFileDialog(window(), localizedText("Add Image…"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setMimeTypeFilters({ QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/webp"), QStringLiteral("image/gif"), QStringLiteral("image/bmp"),
        QStringLiteral("image/tiff"), QStringLiteral("application/octet-stream") });
    connect(dialog, &QFileDialog::fileSelected, dialog,
        [chosen](const QString& file) { chosen(std::filesystem::path(file.toStdString())); });
    dialog->open();
}

} // namespace quillarbor

#include "moc_ShotBackgroundPanel.cpp"
