#include "app/ui/SymbolIcons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>

static void initSymbolIconResources()
{
    Q_INIT_RESOURCE(symbolicons);
}

namespace quillarbor {

namespace {

// Sorted by symbol, so that lookup can bisect.
constexpr std::array table = std::to_array<SymbolIconEntry>({
    { "1.circle", "", "one-circle" },
    { "accessibility", "preferences-desktop-accessibility", "accessibility" },
    { "app", "application-x-executable", "app" },
    { "arrow.clockwise", "view-refresh", "arrow-clockwise" },
    { "arrow.counterclockwise", "edit-undo", "arrow-counterclockwise" },
    { "arrow.down.circle", "", "arrow-down-circle" },
    { "arrow.down.right.and.arrow.up.left", "zoom-fit-best", "zoom-fit" },
    { "arrow.left.and.right", "", "arrow-left-right" },
    { "arrow.triangle.2.circlepath", "system-software-update", "arrows-cycle" },
    { "arrow.turn.up.right", "", "arrow-turn-up-right" },
    { "arrow.up.and.down", "", "arrow-up-down" },
    { "arrow.up.right", "", "arrow-up-right" },
    { "arrow.uturn.backward", "edit-undo", "arrow-uturn-backward" },
    { "arrow.uturn.forward", "edit-redo", "arrow-uturn-forward" },
    { "checkmark", "", "checkmark" },
    { "checkmark.circle", "", "checkmark-circle" },
    { "checkmark.circle.fill", "", "checkmark-circle-fill" },
    { "checkmark.icloud", "", "cloud-checkmark" },
    { "chevron.down", "", "chevron-down" },
    { "chevron.left", "go-previous", "chevron-left" },
    { "chevron.left.forwardslash.chevron.right", "", "code" },
    { "chevron.right", "go-next", "chevron-right" },
    { "circle", "", "circle" },
    { "circle.fill", "", "circle-fill" },
    { "clipboard", "edit-paste", "clipboard" },
    { "clock", "appointment-soon", "clock" },
    { "clock.arrow.circlepath", "document-open-recent", "clock-history" },
    { "crop", "", "crop" },
    { "cursorarrow", "", "cursor-arrow" },
    { "cursorarrow.rays", "", "cursor-rays" },
    { "display", "video-display", "display" },
    { "display.2", "", "display-2" },
    { "doc", "text-x-generic", "doc" },
    { "doc.on.clipboard", "edit-paste", "clipboard" },
    { "doc.on.doc", "edit-copy", "doc-on-doc" },
    { "doc.on.doc.fill", "edit-copy", "doc-on-doc-fill" },
    { "document.on.clipboard", "edit-paste", "clipboard" },
    { "drop.halffull", "", "drop-half" },
    { "ellipsis", "", "ellipsis" },
    { "exclamationmark.icloud", "", "cloud-exclamation" },
    { "exclamationmark.triangle", "dialog-warning", "warning" },
    { "exclamationmark.triangle.fill", "dialog-warning", "warning-fill" },
    { "eye.slash", "", "eye-slash" },
    { "eyedropper", "", "eyedropper" },
    { "folder", "folder", "folder" },
    { "folder.badge.plus", "folder-new", "folder-plus" },
    { "gearshape", "preferences-system", "gear" },
    { "hand.raised", "", "hand-raised" },
    { "highlighter", "", "highlighter" },
    { "icloud.and.arrow.up", "", "cloud-upload" },
    { "info.circle", "help-about", "info-circle" },
    { "keyboard", "input-keyboard", "keyboard" },
    { "light.beacon.max", "", "spotlight" },
    { "line.diagonal", "", "line-diagonal" },
    { "link", "insert-link", "link" },
    { "link.circle.fill", "", "link-circle-fill" },
    { "lock", "changes-prevent", "lock" },
    { "lock.open", "changes-allow", "lock-open" },
    { "lock.shield", "", "lock-shield" },
    { "macwindow", "", "window" },
    { "macwindow.on.rectangle", "", "window-active" },
    { "magnifyingglass", "edit-find", "magnifyingglass" },
    { "minus.circle", "list-remove", "minus-circle" },
    { "minus.magnifyingglass", "zoom-out", "zoom-out" },
    { "pause.circle", "media-playback-pause", "pause-circle" },
    { "pencil.tip", "", "pencil-tip" },
    { "pencil.tip.crop.circle", "", "pencil" },
    { "photo", "image-x-generic", "photo" },
    { "photo.badge.checkmark", "", "photo-checkmark" },
    { "photo.badge.plus", "document-open", "photo-add" },
    { "photo.stack", "", "photo-stack" },
    { "pin", "", "pin" },
    { "play.circle", "media-playback-start", "play-circle" },
    { "play.fill", "media-playback-start", "play-fill" },
    { "plus", "list-add", "plus" },
    { "plus.magnifyingglass", "zoom-in", "zoom-in" },
    { "point.3.connected.trianglepath.dotted", "", "points-connected" },
    { "power", "application-exit", "power" },
    { "rectangle", "", "rectangle" },
    { "rectangle.fill", "", "rectangle-fill" },
    { "rectangle.on.rectangle", "", "rectangle-on-rectangle" },
    { "rectangle.stack", "", "rectangle-stack" },
    { "rotate.right", "object-rotate-right", "rotate-right" },
    { "shield.lefthalf.filled", "", "shield-half" },
    { "shuffle", "media-playlist-shuffle", "shuffle" },
    { "sidebar.right", "", "sidebar-right" },
    { "slider.horizontal.3", "", "slider-horizontal" },
    { "square.and.arrow.down", "document-save", "square-and-arrow-down" },
    { "square.and.arrow.up", "document-send", "square-and-arrow-up" },
    { "square.grid.2x2", "", "square-grid" },
    { "square.grid.3x3.fill", "", "square-grid-fill" },
    { "square.on.square", "edit-copy", "square-on-square" },
    { "square.stack", "", "square-stack" },
    { "square.stack.3d.up", "", "stack-3d" },
    { "star", "", "star" },
    { "star.fill", "", "star-fill" },
    { "star.slash", "", "star-slash" },
    { "stop.fill", "", "stop-fill" },
    { "sunrise", "", "sunrise" },
    { "t.square", "", "t-square" },
    { "terminal", "", "terminal" },
    { "text.alignleft", "format-justify-left", "text-align-left" },
    { "text.viewfinder", "", "text-viewfinder" },
    { "textformat", "font-x-generic", "textformat" },
    { "translate", "", "translate" },
    { "trash", "user-trash", "trash" },
    { "viewfinder", "", "viewfinder" },
    { "wand.and.stars", "", "wand-stars" },
    { "xmark", "window-close", "xmark" },
    { "xmark.circle.fill", "", "xmark-circle-fill" },
});

QSvgRenderer* renderer(std::string_view fallback)
{
    static const bool resources = (initSymbolIconResources(), true);
    (void)resources;
    static QHash<QString, QSvgRenderer*> cache;
    const QString name = QString::fromLatin1(fallback.data(), static_cast<qsizetype>(fallback.size()));
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) {
        return *found;
    }
    auto* loaded = new QSvgRenderer(QStringLiteral(":/symbols/%1.svg").arg(name));
    if (!loaded->isValid()) {
        delete loaded;
        loaded = nullptr;
    }
    cache.insert(name, loaded);
    return loaded;
}

QImage render(QSvgRenderer& svg, QSize pixels, const QColor& color)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // Ink is dark and opaque; white inside a drawing is a knock-out.
    const QRgb tint = color.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = qUnpremultiply(line[x]);
            const int ink = qAlpha(pixel) * (255 - qGray(pixel)) / 255 * qAlpha(tint) / 255;
            line[x] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), ink));
        }
    }
    return image;
}

// Draws our SVG in the palette colour of the mode asked for, at paint time.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(std::string_view fallback, std::optional<QColor> color)
        : fallback_(fallback), color_(color)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage image = imageFor(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawImage(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return QPixmap::fromImage(imageFor(size, mode, state));
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(*this); }
    QString key() const override { return QStringLiteral("quillarbor-symbol"); }
    bool isNull() override { return renderer(fallback_) == nullptr; }
    QString iconName() override { return QString(); }

private:
    QImage imageFor(QSize size, QIcon::Mode mode, QIcon::State) const
    {
        QSvgRenderer* svg = renderer(fallback_);
        if (!svg || size.isEmpty()) {
            return {};
        }
        const QPalette palette = QGuiApplication::palette();
        QColor color = color_.value_or(palette.color(QPalette::WindowText));
        if (mode == QIcon::Disabled) {
            color = color_ ? color.lighter(100) : palette.color(QPalette::Disabled, QPalette::WindowText);
            color.setAlphaF(color_ ? 0.45f : color.alphaF());
        } else if (mode == QIcon::Selected && !color_) {
            color = palette.color(QPalette::HighlightedText);
        }
        return render(*svg, size, color);
    }

    std::string_view fallback_;
    std::optional<QColor> color_;
};

} // namespace

std::span<const SymbolIconEntry> symbolIconTable()
{
    return table;
}

const SymbolIconEntry* findSymbol(std::string_view symbol)
{
    auto found = std::lower_bound(table.begin(), table.end(), symbol,
        [](const SymbolIconEntry& entry, std::string_view name) { return entry.symbol < name; });
    return found != table.end() && found->symbol == symbol ? &*found : nullptr;
}

QIcon symbolIcon(std::string_view symbol)
{
    const SymbolIconEntry* entry = findSymbol(symbol);
    if (!entry) {
        return {};
    }
    if (!entry->themeName.empty() && !QIcon::themeName().isEmpty()) {
        const QString name
            = QString::fromLatin1(entry->themeName.data(), static_cast<qsizetype>(entry->themeName.size()));
        if (QIcon::hasThemeIcon(name)) {
            return QIcon::fromTheme(name);
        }
    }
    return QIcon(new SymbolIconEngine(entry->fallback, std::nullopt));
}

QIcon tintedSymbolIcon(std::string_view symbol, const QColor& color)
{
    const SymbolIconEntry* entry = findSymbol(symbol);
    return entry ? QIcon(new SymbolIconEngine(entry->fallback, color)) : QIcon();
}

QImage symbolImage(std::string_view symbol, int pixels, const QColor& color)
{
    const SymbolIconEntry* entry = findSymbol(symbol);
    QSvgRenderer* svg = entry ? renderer(entry->fallback) : nullptr;
    return svg ? render(*svg, QSize(pixels, pixels), color) : QImage();
}

QPixmap symbolPixmap(std::string_view symbol, int size, const QColor& color, qreal devicePixelRatio)
{
    // List rows and cards ask for the same few symbols at every paint; rendering the drawing
    // each time cost more than the rest of a row.
    const QString key = QStringLiteral("quillarbor-symbol/")
        + QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size())) + QLatin1Char('/')
        + QString::number(size) + QLatin1Char('/') + QString::number(color.rgba(), 16) + QLatin1Char('@')
        + QString::number(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap::fromImage(symbolImage(symbol, qRound(size * devicePixelRatio), color));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace quillarbor
