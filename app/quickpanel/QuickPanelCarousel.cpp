#include "app/quickpanel/QuickPanelCarousel.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelCardColorCache.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FileManager.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "platform/ScreenGeometry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

qsizetype layerCost(const QPixmap& pixmap)
{
    return std::max<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4 / 1024);
}

QString fileNameOf(const base::UrlComponents& url)
{
    const QString path = QString::fromStdString(url.path);
    const QString component = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    const QString decoded = QUrl::fromPercentEncoding(component.toUtf8());
    return decoded.isEmpty() ? component : decoded;
}

// What a file is, by its name: the upper-case extension, else plainly a file.
QString fileKindOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1) {
        return QString::fromStdString(localized("File"));
    }
    return name.mid(dot + 1).toUpper();
}

QFont smallCardFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

} // namespace

QuickPanelFileList quickPanelFileList(const ClipboardEntry& entry, std::size_t maximumRows)
{
    QuickPanelFileList list;
    if (effectiveKind(entry) != ClipboardKind::file) {
        return list;
    }
    // Rows only for the files a card has room for, and the count kept with the entry: a card
    // of a list of 100,000 files named every one of them, a third of a second on the main
    // thread each time it was drawn, and parsed every one to count them.
    list.count = fileURLCount(entry);
    if (list.count < 2) {
        list.count = 0;
        return list;
    }
    for (const base::UrlComponents& url : fileURLs(entry, maximumRows)) {
        const QString name = fileNameOf(url);
        list.rows.push_back((name + QLatin1Char('\t') + fileKindOf(name)).toStdString());
    }
    return list;
}

std::vector<QString> quickPanelExcerptLines(
    const QString& text, const QFont& font, qreal width, qreal height, qreal lineHeight, int maximumLines)
{
    std::vector<QString> lines;
    const QFontMetricsF metrics(font);
    if (text.isEmpty() || width <= 0 || lineHeight <= 0) {
        return lines;
    }
    // A line needs its full height, the last one without the gap below it.
    const int fitting = std::min(maximumLines, int(std::floor((height - metrics.height()) / lineHeight)) + 1);
    if (fitting <= 0 || height < metrics.height()) {
        return lines;
    }
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> ranges;
    while (int(ranges.size()) <= fitting) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        ranges.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const bool more = int(ranges.size()) > fitting;
    if (more) {
        ranges.resize(std::size_t(fitting));
    }
    auto lineText = [&text](std::pair<int, int> range) {
        QString part = text.mid(range.first, range.second);
        while (!part.isEmpty() && (part.back() == QLatin1Char('\n') || part.back().isSpace())) {
            part.chop(1);
        }
        return part;
    };
    for (const std::pair<int, int>& range : ranges) {
        lines.push_back(lineText(range));
    }
    if (more && !lines.empty()) {
        QString last = lines.back() + QChar(0x2026);
        while (metrics.horizontalAdvance(last) > width && last.size() > 1) {
            last.remove(last.size() - 2, 1);
        }
        lines.back() = last;
    }
    return lines;
}

std::unique_ptr<QMimeData> quickPanelDragData(const std::vector<ClipboardEntry>& entries)
{
    if (entries.size() == 1) {
        return pasteboardWriter(entries.front());
    }
    QList<QUrl> urls;
    QStringList texts;
    for (const ClipboardEntry& entry : entries) {
        const std::unique_ptr<QMimeData> item = pasteboardWriter(entry);
        if (!item) {
            continue;
        }
        urls << item->urls();
        // Only the entries' own texts: a bare file list offers its URIs as text too.
        if (item->formats().contains(QStringLiteral("text/plain"))) {
            texts << item->text();
        }
    }
    if (urls.isEmpty() && texts.isEmpty()) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty()) {
        data->setUrls(urls);
    }
    if (!texts.isEmpty()) {
        data->setText(texts.join(QLatin1Char('\n')));
    }
    return data;
}

QuickPanelCarousel::QuickPanelCarousel(QuickPanelView& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("QuickPanelCarousel"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The hover wash follows the pointer without a button held.
    setMouseTracking(true);
    shownIDs_ = view_.sharedEntryIDs();
    shownRevision_ = view_.entryIDsRevision();
    shownGeneration_ = view_.model().historyGeneration();
    shownSelection_ = view_.selection();
    shownPrimary_ = view_.primarySelection();
    connect(&view_, &QuickPanelView::entriesChanged, this, [this] {
        if (holding_) {
            pendingApply_ = pendingApply_ || view_.entryIDsRevision() != shownRevision_;
            update();
            return;
        }
        applyEntries();
    });
    connect(&view_, &QuickPanelView::selectionChanged, this, [this] {
        // A listing that changed keeps the selection it can: told again, it draws nothing new.
        const bool selectionMoved = shownSelection_ != view_.selection();
        const bool primaryMoved = shownPrimary_ != view_.primarySelection();
        if (selectionMoved || primaryMoved) {
            shownSelection_ = view_.selection();
            shownPrimary_ = view_.primarySelection();
            update();
        }
        if (holdsChanges()) {
            return;
        }
        scheduleVisibilityUpdate();
        reportPrimaryFrame();
    });
    // A card drawn with its placeholder is redrawn once its picture has been decoded.
    connect(&EntryImageCache::shared(), &EntryImageCache::imageReady, this, [this](const QString& key) {
        const std::string wanted = key.toStdString();
        const auto [first, last] = laidOutRange();
        for (int index = first; index <= last; ++index) {
            const ClipboardEntry* entry = liveEntry(index);
            if (entry && EntryImageCache::thumbnailKey(*entry) == wanted) {
                update(cardRect(index));
            }
        }
    });
    // The badges belong to the panel holding the keyboard; another window taking it hides them.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (commandHeld_ && !panelHasKeyboard()) {
            setCommandHeld(false);
        }
    });
    connect(
        &view_, &QuickPanelView::carouselFocusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    // The menu runs its own loop; it opens after the key press that asked for it has returned.
    connect(&view_, &QuickPanelView::contextMenuRequested, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { openContextMenu(); }, Qt::QueuedConnection);
    });
}

QuickPanelCarousel::~QuickPanelCarousel()
{
    if (ageTimer_) {
        view_.model().scheduler().cancel(*ageTimer_);
    }
    view_.model().scheduler().cancel(frameTimer_);
    if (filtering_) {
        qApp->removeEventFilter(this);
    }
}

bool QuickPanelCarousel::holdsChanges() const
{
    // A hidden panel drops its listing when the history changes, without a word.
    return holding_ && (pendingApply_ || view_.entryIDsRevision() != shownRevision_);
}

int QuickPanelCarousel::shownCount() const
{
    return holdsChanges() ? heldCount_ : int(view_.entries().size());
}

const ClipboardEntry* QuickPanelCarousel::liveEntry(int index) const
{
    const auto& entries = view_.entries();
    if (index < 0 || std::size_t(index) >= entries.size() || holdsChanges()) {
        return nullptr;
    }
    return entries[std::size_t(index)];
}

double QuickPanelCarousel::seconds() const
{
    return std::chrono::duration<double>(view_.model().scheduler().now().time_since_epoch()).count();
}

std::span<const Uuid> QuickPanelCarousel::laidOutIDs(const std::vector<Uuid>& ids, double offset) const
{
    if (ids.empty()) {
        return {};
    }
    const double pitch = cardWidth + cardSpacing;
    const int first
        = std::clamp(int(std::floor((offset - horizontalInset) / pitch)) - 1, 0, int(ids.size()) - 1);
    const int last = std::clamp(int(std::ceil((offset + width()) / pitch)) + 1, first, int(ids.size()) - 1);
    return std::span<const Uuid>(ids).subspan(std::size_t(first), std::size_t(last - first + 1));
}

void QuickPanelCarousel::applyEntries()
{
    const std::vector<Uuid>& ids = view_.entryIDs();
    // The history's entries changed in place (a favourite, a use): the same cards may look
    // different. Otherwise the cards drawn are known by their identities alone.
    const std::uint64_t generation = view_.model().historyGeneration();
    const bool historyChanged = std::exchange(shownGeneration_, generation) != generation;
    // Most updates (every keystroke before its answer, every opening) keep the list: known by
    // the revision alone, without comparing 50,000 identities.
    if (view_.entryIDsRevision() == shownRevision_) {
        if (historyChanged) {
            update();
        }
        return;
    }
    shownRevision_ = view_.entryIDsRevision();
    if (ids == *shownIDs_) {
        if (historyChanged) {
            update();
        }
        return;
    }
    // A search's whole answer after its first page changes the list beyond the cards in view
    // alone: the strip is not drawn again for it.
    const std::shared_ptr<const std::vector<Uuid>> idsBefore = shownIDs_;
    const double offsetBefore = scrollOffset_;
    const bool movingBefore = scrollMotion_ || arrival_;
    // A scroll under way counts as done: the change is measured against where it was going.
    if (scrollMotion_) {
        scrollOffset_ = scrollMotion_->to;
        scrollMotion_.reset();
    }
    const double pitch = cardWidth + cardSpacing;
    // The first card in view, and how far from the visible edge it starts.
    std::optional<std::pair<Uuid, double>> anchor;
    const int firstVisible
        = std::max(0, int(std::floor((scrollOffset_ - horizontalInset - cardWidth) / pitch)) + 1);
    if (firstVisible < int(shownIDs_->size())) {
        anchor.emplace(
            (*shownIDs_)[std::size_t(firstVisible)], horizontalInset + firstVisible * pitch - scrollOffset_);
    }
    const int tracked = int(std::ceil(width() / pitch)) + 2;
    std::optional<QuickPanelCardMotion::FrontArrival> front
        = QuickPanelCardMotion::frontArrival(*shownIDs_, ids, tracked);
    // A change beyond the cards in view (the oldest card trimmed by the history's limit right
    // after a copy) lets a running arrival go on.
    const std::size_t inView = std::size_t(std::ceil((scrollOffset_ + width()) / pitch)) + 1;
    const bool viewKept = arrival_ && !front && ids.size() >= inView && shownIDs_->size() >= inView
        && std::equal(ids.begin(), ids.begin() + std::ptrdiff_t(inView), shownIDs_->begin());
    shownIDs_ = view_.sharedEntryIDs();
    if (front && scrollOffset_ < 1 && isVisible() && !reducesMotion()) {
        arrival_ = Arrival { seconds(), front->count, std::move(front->previousIndex) };
        startFrames();
    } else {
        if (!viewKept) {
            arrival_.reset();
        }
        if (front && scrollOffset_ >= 1 && anchor) {
            // Scrolled away from the start: the cards the user looks at stay where they are.
            const auto found = std::find(ids.begin(), ids.end(), anchor->first);
            if (found != ids.end()) {
                scrollOffset_
                    = std::max(0.0, horizontalInset + double(found - ids.begin()) * pitch - anchor->second);
            }
        }
        if (!front) {
            lastVisibilitySelection_.reset();
        }
    }
    scrollOffset_ = std::clamp(scrollOffset_, 0.0, maximumScroll());
    // A card that went, or moved from under the pointer, loses its wash at once.
    if (hovered_) {
        const auto [first, last] = laidOutRange();
        bool shown = false;
        for (int index = first; index <= last && !shown; ++index) {
            shown = ids[std::size_t(index)] == *hovered_;
        }
        if (!shown) {
            hoverFades_.erase(*hovered_);
            hovered_.reset();
        }
    }
    updateHover(pointer_);
    if (historyChanged || movingBefore || arrival_ || scrollOffset_ != offsetBefore
        || !std::ranges::equal(laidOutIDs(*idsBefore, offsetBefore), laidOutIDs(ids, scrollOffset_))) {
        update();
    }
    scheduleVisibilityUpdate();
    reportPrimaryFrame();
}

void QuickPanelCarousel::scheduleVisibilityUpdate()
{
    const std::optional<Uuid>& primary = view_.primarySelection();
    if (primary == lastVisibilitySelection_) {
        return;
    }
    lastVisibilitySelection_ = primary;
    ensurePrimaryVisible(true);
}

QuickPanelCarousel::CardPlacement QuickPanelCarousel::cardPlacement(int index) const
{
    if (!arrival_) {
        return {};
    }
    const double progress = QuickPanelCardMotion::arrivalCurve(
        (seconds() - arrival_->start) / QuickPanelCardMotion::arrivalSeconds);
    if (progress >= 1) {
        return {};
    }
    if (index < arrival_->count) {
        return { QPointF(0, QuickPanelCardMotion::arrivalLift * (1 - progress)), progress };
    }
    const std::size_t kept = std::size_t(index - arrival_->count);
    const double from = kept < arrival_->previousIndex.size() ? arrival_->previousIndex[kept]
                                                              : double(index - arrival_->count);
    return { QPointF((from - index) * (cardWidth + cardSpacing) * (1 - progress), 0), 1 };
}

double QuickPanelCarousel::hoverWash(const Uuid& id) const
{
    const auto found = hoverFades_.find(id);
    return found == hoverFades_.end()
        ? 0.0
        : found->second.value(seconds()) * QuickPanelCardMotion::hoverWashOpacity;
}

double QuickPanelCarousel::badgeOpacity() const
{
    return badgeFade_.value(seconds());
}

void QuickPanelCarousel::startFrames()
{
    if (frameTimer_ == 0) {
        frameTimer_ = view_.model().scheduler().schedule(std::chrono::milliseconds(16), [this] { frame(); });
    }
}

void QuickPanelCarousel::frame()
{
    frameTimer_ = 0;
    const double now = seconds();
    bool running = false;
    if (scrollMotion_) {
        const ScrollMotion motion = *scrollMotion_;
        const double progress = (now - motion.start) / QuickPanelCardMotion::scrollSeconds;
        if (progress >= 1 - QuickPanelCardMotion::timeTolerance) {
            scrollMotion_.reset();
        }
        setScrollOffset(!scrollMotion_
                ? motion.to
                : motion.from + (motion.to - motion.from) * QuickPanelCardMotion::easeOut(progress));
        reportPrimaryFrame();
        running = scrollMotion_.has_value();
    }
    if (arrival_) {
        if (now - arrival_->start
            >= QuickPanelCardMotion::arrivalSeconds - QuickPanelCardMotion::timeTolerance) {
            arrival_.reset();
            reportPrimaryFrame();
        } else {
            running = true;
        }
    }
    std::erase_if(
        hoverFades_, [now](const auto& fade) { return fade.second.finished(now) && fade.second.to == 0; });
    for (const auto& [id, fade] : hoverFades_) {
        running = running || !fade.finished(now);
    }
    running = running || !badgeFade_.finished(now);
    update();
    if (running) {
        startFrames();
    }
}

void QuickPanelCarousel::setScrollOffset(double offset)
{
    if (offset == scrollOffset_) {
        return;
    }
    scrollOffset_ = offset;
    update();
    // Cards move under a resting pointer.
    updateHover(pointer_);
}

void QuickPanelCarousel::updateHover(std::optional<QPoint> position)
{
    std::optional<Uuid> hovered;
    if (position) {
        if (const ClipboardEntry* entry = liveEntry(cardIndexAt(*position))) {
            hovered = entry->id;
        }
    }
    if (hovered == hovered_) {
        return;
    }
    const double now = seconds();
    const double duration = reducesMotion() ? 0.0 : QuickPanelCardMotion::hoverSeconds;
    if (hovered_) {
        hoverFades_[*hovered_].retarget(0, now, duration);
    }
    if (hovered) {
        hoverFades_[*hovered].retarget(1, now, duration);
    }
    hovered_ = hovered;
    update();
    startFrames();
}

bool QuickPanelCarousel::panelHasKeyboard() const
{
    if (const auto* panel = qobject_cast<const QuickPanelWindow*>(window())) {
        return panel->hasKeyboard();
    }
    return window()->isActiveWindow();
}

void QuickPanelCarousel::setCommandHeld(bool held)
{
    if (held == commandHeld_) {
        return;
    }
    commandHeld_ = held;
    badgeFade_.retarget(held ? 1 : 0, seconds(), reducesMotion() ? 0.0 : QuickPanelCardMotion::badgeSeconds);
    update();
    startFrames();
}

bool QuickPanelCarousel::eventFilter(QObject* watched, QEvent* event)
{
    // Every key event of the application passes here while the strip is shown: Ctrl may be
    // pressed while the search field has the focus, and its release may go anywhere.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        bool held = key->modifiers().testFlag(Qt::ControlModifier);
        // The modifier's own press and release report the state before them.
        if (key->key() == Qt::Key_Control) {
            held = event->type() == QEvent::KeyPress;
        }
        setCommandHeld(held && panelHasKeyboard());
    }
    return QWidget::eventFilter(watched, event);
}

void QuickPanelCarousel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // A pointer that jumps onto a card, or a panel that opens under it, brings no move.
    pointer_ = event->position().toPoint();
    updateHover(pointer_);
}

void QuickPanelCarousel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    pointer_.reset();
    updateHover(std::nullopt);
}

QRectF QuickPanelCarousel::excerptRect(const QSizeF& cardSize)
{
    return QRectF(14, 50, cardSize.width() - 28, cardSize.height() - 50 - 34);
}

QString QuickPanelCarousel::ageText(int index) const
{
    const ClipboardEntry* entry = liveEntry(index);
    if (!entry) {
        return {};
    }
    return QString::fromStdString(relativeDateString(entry->createdAt, view_.model().now()));
}

void QuickPanelCarousel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleAgeRefresh();
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    setCommandHeld(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) && panelHasKeyboard());
}

void QuickPanelCarousel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (ageTimer_) {
        view_.model().scheduler().cancel(*ageTimer_);
        ageTimer_.reset();
    }
    paintedAges_.clear();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    // Nothing moves on a hidden strip: every motion is where it was going, nothing hovered.
    view_.model().scheduler().cancel(frameTimer_);
    frameTimer_ = 0;
    if (scrollMotion_) {
        scrollOffset_ = scrollMotion_->to;
        scrollMotion_.reset();
    }
    arrival_.reset();
    // The next showing brings its primary card in, wherever the strip was left.
    lastVisibilitySelection_.reset();
    hovered_.reset();
    hoverFades_.clear();
    pointer_.reset();
    commandHeld_ = false;
    badgeFade_ = {};
}

void QuickPanelCarousel::scheduleAgeRefresh()
{
    base::Scheduler& scheduler = view_.model().scheduler();
    if (ageTimer_) {
        scheduler.cancel(*ageTimer_);
    }
    bool young = false;
    const auto [first, last] = laidOutRange();
    const auto now = view_.model().now();
    for (int index = first; index <= last; ++index) {
        const ClipboardEntry* entry = liveEntry(index);
        young = young || (entry && now - entry->createdAt < std::chrono::minutes(1));
    }
    const base::Scheduler::Duration interval = young ? std::chrono::seconds(1) : std::chrono::seconds(10);
    ageTimer_ = scheduler.scheduleWithTolerance(interval, interval / 5, [this] {
        ageTimer_.reset();
        refreshAges();
    });
}

void QuickPanelCarousel::refreshAges()
{
    const auto [first, last] = laidOutRange();
    for (int index = first; index <= last; ++index) {
        const ClipboardEntry* entry = liveEntry(index);
        if (!entry) {
            continue;
        }
        const auto painted = paintedAges_.find(entry->id);
        if (painted == paintedAges_.end() || painted->second != ageText(index)) {
            update(cardRect(index));
        }
    }
    if (isVisible()) {
        scheduleAgeRefresh();
    }
}

QRect QuickPanelCarousel::cardRect(int index) const
{
    const int height = std::max(0, this->height() - topInset - bottomInset);
    const double x = horizontalInset + index * double(cardWidth + cardSpacing) - scrollOffset_;
    return QRect(int(std::lround(x)), topInset, cardWidth, height);
}

std::pair<int, int> QuickPanelCarousel::laidOutRange() const
{
    const int count = shownCount();
    if (count == 0) {
        return { 0, -1 };
    }
    const double pitch = cardWidth + cardSpacing;
    const int first = std::max(0, int(std::floor((scrollOffset_ - horizontalInset) / pitch)) - 1);
    const int last = std::min(count - 1, int(std::ceil((scrollOffset_ + width()) / pitch)) + 1);
    return { first, last };
}

int QuickPanelCarousel::cardIndexAt(QPoint point) const
{
    const auto [first, last] = laidOutRange();
    for (int index = first; index <= last; ++index) {
        if (cardRect(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

double QuickPanelCarousel::maximumScroll() const
{
    const int count = shownCount();
    const double content = 2.0 * horizontalInset + count * double(cardWidth + cardSpacing) - cardSpacing;
    return std::max(0.0, content - width());
}

void QuickPanelCarousel::ensurePrimaryVisible(bool animated)
{
    const std::optional<int> index = view_.primaryIndex();
    if (!index || holdsChanges()) {
        return;
    }
    const double left = horizontalInset + *index * double(cardWidth + cardSpacing);
    // Measured against where a running scroll is going, which may bring the card in already.
    const double visibleLeft = scrollMotion_ ? scrollMotion_->to : scrollOffset_;
    const std::optional<double> target = QuickPanelCardMotion::scrollToShow(
        left, left + cardWidth, visibleLeft, width(), maximumScroll(), horizontalInset);
    if (!target) {
        reportPrimaryFrame();
        return;
    }
    if (!animated || reducesMotion() || !isVisible()) {
        scrollMotion_.reset();
        setScrollOffset(*target);
        reportPrimaryFrame();
        return;
    }
    scrollMotion_ = ScrollMotion { scrollOffset_, *target, seconds() };
    startFrames();
}

void QuickPanelCarousel::reportPrimaryFrame()
{
    const std::optional<int> index = view_.primaryIndex();
    if (holdsChanges()) {
        return;
    }
    if (!index || !isVisible()) {
        view_.primaryFrameChanged(std::nullopt);
        return;
    }
    const QRect local = cardRect(*index);
    const QRectF global(mapToGlobal(local.topLeft()), local.size());
    QRectF primary;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        primary = screen->geometry();
    }
    view_.primaryFrameChanged(platform::ScreenGeometry(primary).toBottomUp(global));
}

void QuickPanelCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ensurePrimaryVisible(false);
}

bool QuickPanelCarousel::prepareNextCardLayer()
{
    if (view_.entries().empty() || holdsChanges()) {
        return false;
    }
    const auto [first, last] = laidOutRange();
    const qreal ratio = devicePixelRatioF();
    for (int index = first; index <= last; ++index) {
        const QRect card = cardRect(index);
        if (!card.intersects(rect())) {
            continue;
        }
        const int rendered = cardLayersRendered_;
        cardLayer(index, card.size(), ratio);
        if (cardLayersRendered_ != rendered) {
            return true;
        }
    }
    return false;
}

QPixmap QuickPanelCarousel::cardLayer(int index, const QSize& size, qreal ratio)
{
    const ClipboardEntry& entry = *view_.entries()[std::size_t(index)];
    const bool dark = isDarkAppearance();
    // The picture is looked up without decoding; until it arrives the card is drawn without it
    // (a layer of its own, kept too, so drawer frames never lay the card out again), and
    // imageReady() repaints the strip with the picture.
    const std::optional<EntryImage> picture = EntryImageCache::shared().image(entry);
    const QString key = layerKey(entry, picture.has_value()) + layerKeySuffix(size, ratio);
    if (QPixmap* cached = layers_.object(key)) {
        return *cached;
    }
    ++cardLayersRendered_;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    const QPalette colors = palette();
    const QColor base = dark ? QColor(44, 44, 48) : QColor(255, 255, 255);
    const QColor text = colors.color(QPalette::WindowText);
    const QColor secondary = highContrast_ ? (dark ? QColor(255, 255, 255, 225) : QColor(0, 0, 0, 215))
                                           : quickPanelCardFallbackTint(dark);
    const QuickPanelCardPresentation presentation(entry);
    const ClipboardKind kind = effectiveKind(entry);
    const QIcon appIcon = SourceApplicationIconCache::shared().icon(entry.sourceApplication);

    // The tint comes from the thumbnail of an image, else from the source application's icon.
    QColor tint = quickPanelCardFallbackTint(dark);
    if (picture && picture->isThumbnail()) {
        tint = QuickPanelCardColorCache::shared().color(
            &picture->thumbnail, QString::fromStdString(picture->key), tint);
    } else if (!appIcon.isNull() && entry.sourceApplication) {
        const QImage iconImage = appIcon.pixmap(32, 32).toImage();
        tint = QuickPanelCardColorCache::shared().color(&iconImage,
            QStringLiteral("app:")
                + QString::fromStdString(
                    entry.sourceApplication->bundleIdentifier.value_or(entry.sourceApplication->name)),
            tint);
    }

    const QPainterPath shape = continuousRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 14);
    painter.fillPath(shape, base);
    painter.save();
    painter.setClipPath(shape);
    // Increased contrast drops the tint wash; the card keeps its plain fill.
    QColor band = tint;
    // The wash's strength scales the tint's own alpha: the secondary label colour is itself
    // partly clear.
    band.setAlphaF(highContrast_ ? 0.0f : tint.alphaF() * (dark ? 0.32f : 0.18f));
    painter.fillRect(QRectF(0, 0, bounds.width(), 40), band);
    painter.restore();
    painter.setPen(QPen(highContrast_ ? (dark ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 150))
                                      : (dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 28)),
        1));
    painter.drawPath(shape);

    // Header: kind, age and pin.
    painter.drawPixmap(QRectF(12, 12, 16, 16),
        symbolPixmap(presentation.isSensitive ? "lock" : kindSymbol(kind), 16, text, ratio), QRectF());
    QFont headerFont = font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(font().pointSizeF() * 0.92);
    painter.setFont(headerFont);
    painter.setPen(text);
    // A list of files is headed by its count; its names are the body.
    const bool fileList = kind == ClipboardKind::file && fileURLs(entry, 2).size() > 1;
    const QString heading
        = QString::fromStdString(fileList ? presentation.body : presentation.title.value_or(title(kind)));
    painter.drawText(QRectF(34, 10, bounds.width() - 110, 20), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(headerFont).elidedText(heading, Qt::ElideRight, int(bounds.width() - 110)));
    const QFont smallFont = smallCardFont(font());
    if (entry.isPinned) {
        painter.drawPixmap(QRectF(bounds.width() - 58, bounds.height() - 26, 14, 14),
            symbolPixmap("pin", 14, tint, ratio), QRectF());
    }

    // Body: the picture of an image, a file by its own kind, a list of files, else the text.
    const QRectF body = excerptRect(bounds.size());
    if (fileList) {
        paintFileList(painter, entry, body, text, secondary, ratio);
    } else if (kind == ClipboardKind::image && picture && picture->isThumbnail()) {
        const QSizeF fitted = QSizeF(picture->thumbnail.size()).scaled(body.size(), Qt::KeepAspectRatio);
        const QRectF target(body.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        QPainterPath rounded;
        rounded.addRoundedRect(target, 6, 6);
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(target, picture->thumbnail);
        painter.restore();
    } else if (kind == ClipboardKind::image || kind == ClipboardKind::file) {
        const QRectF iconBox(body.center().x() - 24, body.top() + 4, 48, 48);
        if (picture && picture->isThumbnail()) {
            // A document's first page, small, as the file's own picture.
            const QSizeF fitted
                = QSizeF(picture->thumbnail.size()).scaled(iconBox.size(), Qt::KeepAspectRatio);
            const QRectF target(iconBox.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            painter.drawImage(target, picture->thumbnail);
            painter.setPen(QPen(secondary, 0.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(target);
        } else if (picture && !picture->icon.isNull()) {
            picture->icon.paint(&painter, iconBox.toRect());
        } else {
            painter.drawPixmap(iconBox, symbolPixmap(kindSymbol(kind), 48, secondary, ratio), QRectF());
        }
        painter.setFont(font());
        painter.setPen(text);
        const QFontMetricsF metrics(font());
        const QRectF nameBox(body.left(), iconBox.bottom() + 8, body.width(), metrics.lineSpacing() * 2);
        const QString name = QString::fromStdString(presentation.title.value_or(presentation.body));
        const std::vector<QString> lines = quickPanelExcerptLines(
            name, font(), nameBox.width(), nameBox.height(), metrics.lineSpacing(), 2);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            painter.drawText(QRectF(nameBox.left(), nameBox.top() + double(line) * metrics.lineSpacing(),
                                 nameBox.width(), metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, lines[line]);
        }
        if (presentation.metadata && kind == ClipboardKind::file) {
            painter.setFont(smallFont);
            painter.setPen(secondary);
            painter.drawText(
                QRectF(body.left(), nameBox.top() + double(lines.size()) * metrics.lineSpacing() + 2,
                    body.width(), QFontMetricsF(smallFont).height()),
                Qt::AlignHCenter | Qt::AlignTop,
                QFontMetricsF(smallFont).elidedText(
                    QString::fromStdString(*presentation.metadata), Qt::ElideMiddle, body.width()));
        }
    } else {
        painter.setFont(font());
        painter.setPen(presentation.isSensitive ? secondary : text);
        const QString shown = QString::fromStdString(presentation.body.substr(0, 600)).trimmed();
        const QFontMetricsF metrics(font());
        const qreal lineHeight = metrics.lineSpacing() + excerptExtraLeading;
        const std::vector<QString> lines = quickPanelExcerptLines(
            shown, font(), body.width(), body.height(), lineHeight, excerptLineLimit);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            painter.drawText(
                QPointF(body.left(), body.top() + metrics.ascent() + double(line) * lineHeight), lines[line]);
        }
    }

    // Footer: source application, else the metadata line.
    painter.setFont(smallFont);
    painter.setPen(secondary);
    const QString source = !presentation.sourceName.empty()
        ? QString::fromStdString(presentation.sourceName)
        : QString::fromStdString(presentation.metadata.value_or(""));
    if (!appIcon.isNull()) {
        appIcon.paint(&painter, QRect(12, int(bounds.height()) - 26, 16, 16));
    }
    painter.drawText(QRectF(appIcon.isNull() ? 14 : 34, bounds.height() - 28, bounds.width() - 96, 20),
        Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(source, Qt::ElideRight, int(bounds.width() - 96)));
    painter.end();
    layers_.insert(key, new QPixmap(pixmap), layerCost(pixmap));
    return pixmap;
}

QString QuickPanelCarousel::layerKey(const ClipboardEntry& entry, bool hasPicture) const
{
    const bool pictureSettled = hasPicture || !EntryImageCache::thumbnailKey(entry);
    return QString::fromStdString(entry.id.upperString()) + QLatin1Char('/') + QString::number(entry.useCount)
        + QLatin1Char('/') + QString::number(entry.isPinned)
        + (pictureSettled ? QString() : QStringLiteral("/placeholder"));
}

QString QuickPanelCarousel::layerKeySuffix(const QSize& size, qreal ratio) const
{
    return QLatin1Char('/') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height()) + QLatin1Char('@') + QString::number(ratio) + QLatin1Char('/')
        + QString::number(isDarkAppearance()) + QLatin1Char('/') + QString::number(highContrast_)
        + QLatin1Char('/') + QString::fromStdString(localized("Text"));
}

void QuickPanelCarousel::paintFileList(QPainter& painter, const ClipboardEntry& entry, const QRectF& body,
    const QColor& text, const QColor& secondary, qreal ratio) const
{
    const QFont small = smallCardFont(font());
    const QFontMetricsF nameMetrics(font());
    const QFontMetricsF kindMetrics(small);
    const qreal rowHeight = std::max<qreal>(nameMetrics.height(), 16) + 4;
    int rows = std::max(1, int(std::floor(body.height() / rowHeight)));
    const QuickPanelFileList files = quickPanelFileList(entry, std::size_t(rows));
    // The last row that fits says how many more there are when they do not all fit.
    const bool overflow = files.count > std::size_t(rows);
    const int named = overflow ? rows - 1 : int(files.count);
    for (int row = 0; row < named; ++row) {
        const QString listed = QString::fromStdString(files.rows[std::size_t(row)]);
        const QString name = listed.section(QLatin1Char('\t'), 0, 0);
        const QString kindText = listed.section(QLatin1Char('\t'), 1);
        const QRectF line(body.left(), body.top() + row * rowHeight, body.width(), rowHeight);
        painter.drawPixmap(QRectF(line.left(), line.center().y() - 7, 14, 14),
            symbolPixmap("doc", 14, secondary, ratio), QRectF());
        const qreal kindWidth = std::min(kindMetrics.horizontalAdvance(kindText), line.width() / 3);
        painter.setFont(small);
        painter.setPen(secondary);
        painter.drawText(QRectF(line.right() - kindWidth, line.top(), kindWidth, line.height()),
            Qt::AlignVCenter | Qt::AlignRight, kindMetrics.elidedText(kindText, Qt::ElideRight, kindWidth));
        painter.setFont(font());
        painter.setPen(text);
        const qreal nameWidth = line.width() - 20 - kindWidth - 8;
        painter.drawText(QRectF(line.left() + 20, line.top(), nameWidth, line.height()),
            Qt::AlignVCenter | Qt::AlignLeft, nameMetrics.elidedText(name, Qt::ElideMiddle, nameWidth));
    }
    if (overflow) {
        painter.setFont(small);
        painter.setPen(secondary);
        const QRectF line(body.left() + 20, body.top() + named * rowHeight, body.width() - 20, rowHeight);
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromStdString(
                localizedFormat("and %lld more", { static_cast<std::int64_t>(files.count) - named })));
    }
}

QuickPanelCarousel::EmptyState QuickPanelCarousel::emptyState() const
{
    // Right after a launch, a large history may still be read.
    if (!view_.model().history().hasEntries()) {
        return { false, QString::fromStdString(localized("Loading History…")), {} };
    }
    // Nothing to find at all, whatever the search or filter: the library's words for it.
    const bool historyEmpty = std::ranges::none_of(
        view_.model().history().entries(), [](const ClipboardEntry& entry) { return !entry.isInTrash(); });
    if (historyEmpty) {
        return { true, QString::fromStdString(localized("Clipboard History Is Empty")),
            QString::fromStdString(localized("Copy something in another app and it will appear here.")) };
    }
    return { false, QString::fromStdString(localized("No Results")),
        QString::fromStdString(localized("Try another search or filter.")) };
}

void QuickPanelCarousel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool held = holdsChanges();
    const bool dark = isDarkAppearance();
    const QColor secondary = dark ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 140);
    if (shownCount() == 0) {
        const QPointF centre = rect().center();
        const EmptyState empty = emptyState();
        if (empty.historyEmpty) {
            const qreal ratio = paintedPixelRatio(painter);
            painter.drawPixmap(QRectF(centre.x() - 18, centre.y() - 52, 36, 36),
                symbolPixmap("clipboard", 36, secondary, ratio), QRectF());
        } else {
            painter.setPen(QPen(secondary, 3));
            painter.drawEllipse(QPointF(centre.x() - 4, centre.y() - 34), 14, 14);
            painter.drawLine(
                QPointF(centre.x() + 6, centre.y() - 24), QPointF(centre.x() + 16, centre.y() - 14));
        }
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(font().pointSizeF() * 1.4);
        painter.setFont(titleFont);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(0, centre.y() - 8, width(), 30), Qt::AlignCenter, empty.title);
        if (!empty.description.isEmpty()) {
            painter.setFont(font());
            painter.setPen(secondary);
            painter.drawText(QRectF(0, centre.y() + 22, width(), 24), Qt::AlignCenter, empty.description);
        }
        return;
    }
    const QColor accent = palette().color(QPalette::Highlight);
    const auto [first, last] = laidOutRange();
    // The painted device's ratio, not the widget's: a rendering into a sharper image (a drag picture,
    // a screenshot) then blits layers of its own resolution instead of scaling them.
    const qreal ratio = paintedPixelRatio(painter);
    const QFont badgeFont = [this] {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        f.setBold(true);
        return f;
    }();
    const QFont ageFont = smallCardFont(font());
    const QColor ageColor
        = highContrast_ ? (dark ? QColor(255, 255, 255, 225) : QColor(0, 0, 0, 215)) : secondary;
    const QColor primaryColor = palette().color(QPalette::WindowText);
    const double badges = badgeOpacity();
    const double opacity = contentOpacity_;
    painter.setOpacity(opacity);
    auto paintCard = [&](int index, const Uuid& id, const Date& createdAt, const QPixmap& layer) {
        const QRect card = cardRect(index);
        const CardPlacement placement = cardPlacement(index);
        if (!card.translated(placement.offset.toPoint()).intersects(rect()) || completedDragIDs_.contains(id)
            || layer.isNull()) {
            return;
        }
        painter.save();
        painter.translate(placement.offset);
        painter.setOpacity(opacity * placement.opacity);
        // A gathered card is drawn where the drawer's motion has it, picture, ring and badge
        // alike; its layer is scaled, never laid out again.
        const auto gathered = std::find_if(gathered_.begin(), gathered_.end(),
            [index](const QuickPanelDrawerMotion::DrawerCard& each) { return each.index == index; });
        if (gathered != gathered_.end() && drawerOpenness_ < 1) {
            painter.setTransform(
                QuickPanelDrawerMotion::cardTransform(*gathered, QRectF(card), drawerOpenness_), true);
        }
        painter.drawPixmap(card.topLeft(), layer);
        const bool selected = view_.selection().contains(id);
        if (const double wash = selected ? 0.0 : hoverWash(id); wash > 0) {
            QColor tone = primaryColor;
            tone.setAlphaF(float(wash));
            painter.fillPath(continuousRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14), tone);
        }
        // The age on top of the layer: it changes with the clock, the layer does not.
        const QString age = QString::fromStdString(relativeDateString(createdAt, view_.model().now()));
        if (!held) {
            paintedAges_[id] = age;
        }
        painter.setFont(ageFont);
        painter.setPen(ageColor);
        painter.drawText(
            QRectF(card.right() + 1 - 100, card.top() + 10, 88, 20), Qt::AlignVCenter | Qt::AlignRight, age);
        if (selected) {
            const bool primary = view_.primarySelection() == id;
            paintShapeLayer(painter, QStringLiteral("ring/%1/").arg(primary) + accent.name(QColor::HexArgb),
                card.adjusted(-4, -4, 4, 4), [card, accent, primary](QPainter& shape) {
                    shape.setPen(QPen(accent, primary ? 3 : 2));
                    shape.setBrush(Qt::NoBrush);
                    shape.drawPath(continuousRoundedRect(QRectF(card).adjusted(-1.5, -1.5, 1.5, 1.5), 15.5));
                });
        }
        // The quick-choice digits, only while Ctrl is held: Ctrl with the digit chooses the card.
        if (index < 9 && badges > 0) {
            painter.setOpacity(opacity * placement.opacity * badges);
            // The capsule from a layer; the text straight onto the strip, hinted as before.
            const QRect badge(card.right() - 36, card.bottom() - 26, 26, 17);
            paintShapeLayer(
                painter, QStringLiteral("badge/%1").arg(dark), badge, [badge, dark](QPainter& shape) {
                    shape.setPen(Qt::NoPen);
                    shape.setBrush(dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 18));
                    shape.drawRoundedRect(QRectF(badge), 5, 5);
                });
            painter.setFont(badgeFont);
            painter.setPen(secondary);
            painter.drawText(badge, Qt::AlignCenter, QStringLiteral("^%1").arg(index + 1));
        }
        painter.restore();
    };
    if (held) {
        // The list changed while the drawer moves: the cards of the moment, from their layers.
        for (const HeldCard& card : heldCards_) {
            const QRect rest = cardRect(card.index);
            QPixmap* cached = layers_.object(card.layerKey + layerKeySuffix(rest.size(), ratio));
            paintCard(card.index, card.id, card.createdAt, cached ? *cached : card.fallback);
        }
        return;
    }
    const auto& entries = view_.entries();
    for (int index = first; index <= last; ++index) {
        // The cards laid out beyond either edge are left out before their layers are drawn: a
        // layer is a few milliseconds of drawing and a quarter of a megabyte kept.
        if (!cardRect(index).translated(cardPlacement(index).offset.toPoint()).intersects(rect())) {
            continue;
        }
        const ClipboardEntry& entry = *entries[std::size_t(index)];
        paintCard(index, entry.id, entry.createdAt, cardLayer(index, cardRect(index).size(), ratio));
    }
}

void QuickPanelCarousel::gatherCards()
{
    if (!holding_) {
        // The cards of this moment stay on show until the drawer rests: a change of the list
        // meanwhile is applied then. Kept by identity and layer key, not by entry, whose
        // storage the change may free.
        holding_ = true;
        pendingApply_ = false;
        heldCount_ = int(view_.entries().size());
        heldCards_.clear();
        const auto [first, last] = laidOutRange();
        const qreal ratio = devicePixelRatioF();
        for (int index = first; index <= last; ++index) {
            const ClipboardEntry& entry = *view_.entries()[std::size_t(index)];
            HeldCard held { index, entry.id, entry.createdAt,
                layerKey(entry, EntryImageCache::shared().image(entry).has_value()), {} };
            if (QPixmap* cached
                = layers_.object(held.layerKey + layerKeySuffix(cardRect(index).size(), ratio))) {
                held.fallback = *cached;
            }
            heldCards_.push_back(std::move(held));
        }
    }
    std::vector<std::pair<int, QRectF>> cards;
    for (const HeldCard& held : heldCards_) {
        const QRect card = cardRect(held.index);
        if (card.intersects(rect()) && !completedDragIDs_.contains(held.id)) {
            cards.emplace_back(held.index, QRectF(card));
        }
    }
    // The strip spans the drawer, so its own coordinates are the drawer's across.
    gathered_ = QuickPanelDrawerMotion::gatherCards(std::move(cards), QRectF(rect()), width());
    update();
}

void QuickPanelCarousel::releaseCards()
{
    if (!gathered_.empty()) {
        gathered_.clear();
        update();
    }
    if (holding_) {
        holding_ = false;
        heldCards_.clear();
        // The cards of the moment give way to the live ones, drawn anew.
        update();
        if (std::exchange(pendingApply_, false) || view_.entryIDsRevision() != shownRevision_) {
            applyEntries();
        }
    }
}

void QuickPanelCarousel::setDrawerOpenness(double openness)
{
    if (openness != drawerOpenness_) {
        drawerOpenness_ = openness;
        if (!gathered_.empty()) {
            update();
        }
    }
}

void QuickPanelCarousel::setContentOpacity(double opacity)
{
    if (opacity != contentOpacity_) {
        contentOpacity_ = opacity;
        update();
    }
}

void QuickPanelCarousel::setHighContrast(bool on)
{
    if (on != highContrast_) {
        highContrast_ = on;
        update();
    }
}

void QuickPanelCarousel::keyPressEvent(QKeyEvent* event)
{
    if (view_.handleKey(view_.readKey(*event))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuickPanelCarousel::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    pressIndex_ = -1;
    const int index = cardIndexAt(event->position().toPoint());
    if (index < 0) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressIndex_ = index;
        pressPosition_ = event->position().toPoint();
    }
    const ClipboardEntry* entry = liveEntry(index);
    if (!entry) {
        pressIndex_ = -1;
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (event->button() == Qt::RightButton) {
        if (!view_.selection().contains(entry->id)) {
            view_.pointerSelect(index, false);
        }
        return;
    }
    if (shift) {
        view_.select(index, true, command);
    } else {
        view_.pointerSelect(index, command);
    }
}

void QuickPanelCarousel::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        updateHover(pointer_);
    }
    if (pressIndex_ < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressPosition_).manhattanLength()
            < QApplication::startDragDistance()) {
        return;
    }
    const int index = pressIndex_;
    pressIndex_ = -1;
    startDrag(index);
}

void QuickPanelCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    pressIndex_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void QuickPanelCarousel::startDrag(int index)
{
    const auto& listed = view_.entries();
    if (!liveEntry(index) || isDragging()) {
        return;
    }
    const ClipboardEntry& pressed = *listed[std::size_t(index)];
    std::vector<ClipboardEntry> entries;
    if (view_.selection().contains(pressed.id)) {
        entries = view_.selectedEntries();
    } else {
        entries.push_back(pressed);
    }
    std::unique_ptr<QMimeData> data = quickPanelDragData(entries);
    if (!data) {
        return;
    }
    for (const ClipboardEntry& entry : entries) {
        draggedEntryIDs_.insert(entry.id);
    }
    // The picture is the pressed card's own layer, held where the pointer took it.
    const QRect card = cardRect(index);
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(cardLayer(index, card.size(), devicePixelRatioF()));
    drag->setHotSpot(QPoint(std::clamp(pressPosition_.x() - card.left(), 0, card.width() - 1),
        std::clamp(pressPosition_.y() - card.top(), 0, card.height() - 1)));
    QPointer<QuickPanelWindow> panel = qobject_cast<QuickPanelWindow*>(window());
    if (panel && panel->onContentDragBegan) {
        panel->onContentDragBegan();
    }
    QPointer<QuickPanelCarousel> self(this);
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (!self) {
        return;
    }
    if (action != Qt::IgnoreAction) {
        completedDragIDs_.insert(draggedEntryIDs_.begin(), draggedEntryIDs_.end());
        update();
    }
    draggedEntryIDs_.clear();
    if (panel && panel->onContentDragEnded) {
        panel->onContentDragEnded(action);
    }
}

void QuickPanelCarousel::resetDragState()
{
    draggedEntryIDs_.clear();
    if (!completedDragIDs_.empty()) {
        completedDragIDs_.clear();
        update();
    }
}

void QuickPanelCarousel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && cardIndexAt(event->position().toPoint()) >= 0) {
        view_.chooseSelection(false, true);
    }
}

void QuickPanelCarousel::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const double step = (std::abs(delta.x()) > std::abs(delta.y()) ? -delta.x() : -delta.y()) / 120.0 * 80.0;
    // The user's own scroll takes over from a scroll towards the primary card.
    scrollMotion_.reset();
    pointer_ = event->position().toPoint();
    setScrollOffset(std::clamp(scrollOffset_ + step, 0.0, maximumScroll()));
    setCommandHeld(event->modifiers().testFlag(Qt::ControlModifier) && panelHasKeyboard());
    event->accept();
}

void QuickPanelCarousel::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key's event points at the middle of the strip, which may be no card at all;
    // the menu belongs at the selected card, as for the panel's own menu shortcut.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openContextMenu();
        return;
    }
    const int index = cardIndexAt(event->pos());
    if (index < 0) {
        return;
    }
    contextMenu_.popUp(view_.contextActions(view_.selectedEntries()), this, event->pos(),
        [this](bool tracking) { view_.menuTrackingChanged(tracking); });
}

void QuickPanelCarousel::openContextMenu()
{
    const std::optional<int> index = view_.primaryIndex();
    const QPoint point = index ? cardRect(*index).center() : rect().center();
    contextMenu_.popUp(view_.contextActions(view_.selectedEntries()), this, point,
        [this](bool tracking) { view_.menuTrackingChanged(tracking); });
}

} // namespace quillarbor

#include "moc_QuickPanelCarousel.cpp"
