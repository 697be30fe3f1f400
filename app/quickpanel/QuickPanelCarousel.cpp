#include "app/quickpanel/QuickPanelCarousel.h"

#include "app/library/EntryImageCache.h"
#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelView.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace quillarbor {

QuickPanelCarousel::QuickPanelCarousel(QuickPanelView& view, QWidget* parent)
    : QWidget(parent), view_(view), scheduler_(view.model().scheduler()), shown_(view), ages_(scheduler_)
{
    setObjectName(QStringLiteral("QuickPanelCarousel"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The hover wash follows the pointer without a button held.
    setMouseTracking(true);
    connect(&view_, &QuickPanelView::entriesChanged, this, [this] {
        if (held_.isHolding()) {
            if (shown_.isBehind()) {
                held_.deferChange();
            }
            update();
            return;
        }
        applyEntries();
    });
    connect(&view_, &QuickPanelView::selectionChanged, this, [this] {
        // A listing that changed keeps the selection it can: told again, it draws nothing new.
        if (shown_.takeSelection()) {
            update();
        }
        if (holdsChanges()) {
            return;
        }
        follow_.followSelection();
        follow_.report();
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
    // A strip at rest asks nothing of a clock that may have gone before it.
    if (frameTimer_ != 0) {
        scheduler_.cancel(frameTimer_);
    }
}

bool QuickPanelCarousel::holdsChanges() const
{
    // A hidden panel drops its listing when the history changes, without a word.
    return held_.isHolding() && (held_.hasDeferredChange() || shown_.isBehind());
}

int QuickPanelCarousel::shownCount() const
{
    return holdsChanges() ? held_.count() : int(view_.entries().size());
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
    return std::chrono::duration<double>(scheduler_.now().time_since_epoch()).count();
}

void QuickPanelCarousel::applyEntries()
{
    const std::vector<Uuid>& ids = view_.entryIDs();
    // The history changed in place: the same cards may look different. Otherwise the cards
    // drawn are known by their identities alone.
    const bool historyChanged = shown_.takeGeneration();
    const std::shared_ptr<const std::vector<Uuid>> idsBefore = shown_.takeList();
    if (!idsBefore) {
        if (historyChanged) {
            update();
        }
        return;
    }
    // A search's whole answer after its first page changes the list beyond the cards in view
    // alone: the strip is not drawn again for it.
    const double offsetBefore = motion_.offset();
    const bool movingBefore = motion_.isScrolling() || motion_.isArriving();
    // Measured against where a running scroll was going.
    const QuickPanelCardLayout strip = layout();
    const QuickPanelStripMotion::Relisting relisting = motion_.relist(*idsBefore, ids, strip, maximumScroll(),
        seconds(), [this] { return isVisible() && !reducesMotion(); });
    if (relisting.arrivalStarted) {
        startFrames();
    } else if (!relisting.frontArrival) {
        follow_.forget();
    }
    const double offset = motion_.offset();
    // A card that went, or moved from under the pointer, loses its wash at once.
    if (const std::optional<Uuid>& hovered = motion_.hovered()) {
        const auto [first, last] = laidOutRange();
        bool shown = false;
        for (int index = first; index <= last && !shown; ++index) {
            shown = ids[std::size_t(index)] == *hovered;
        }
        if (!shown) {
            motion_.dropHover();
        }
    }
    pointer_.refreshHover();
    if (historyChanged || movingBefore || motion_.isArriving() || offset != offsetBefore
        || !std::ranges::equal(strip.laidOutIDs(*idsBefore, offsetBefore), strip.laidOutIDs(ids, offset))) {
        update();
    }
    follow_.followSelection();
    follow_.report();
}

QuickPanelCarousel::CardPlacement QuickPanelCarousel::cardPlacement(int index) const
{
    return motion_.placement(index, seconds(), QuickPanelCardLayout::pitch);
}

double QuickPanelCarousel::hoverWash(const Uuid& id) const
{
    return motion_.hoverWash(id, seconds());
}

double QuickPanelCarousel::badgeOpacity() const
{
    return motion_.badgeOpacity(seconds());
}

void QuickPanelCarousel::startFrames()
{
    if (frameTimer_ == 0) {
        frameTimer_ = scheduler_.schedule(std::chrono::milliseconds(16), [this] { frame(); });
    }
}

void QuickPanelCarousel::frame()
{
    frameTimer_ = 0;
    const double now = seconds();
    bool running = false;
    if (const std::optional<double> offset = motion_.stepScroll(now)) {
        setScrollOffset(*offset);
        follow_.report();
        running = motion_.isScrolling();
    }
    if (motion_.stepArrival(now)) {
        follow_.report();
    } else {
        running = running || motion_.isArriving();
    }
    running = motion_.fadesMoving(now) || running;
    update();
    if (running) {
        startFrames();
    }
}

void QuickPanelCarousel::setScrollOffset(double offset)
{
    if (offset == motion_.offset()) {
        return;
    }
    motion_.setOffset(offset);
    update();
    // Cards move under a resting pointer.
    pointer_.refreshHover();
}

void QuickPanelCarousel::setHovered(const std::optional<Uuid>& hovered)
{
    // Told on every move of the pointer and every change of the list: the clock and the
    // desktop's motion setting are read only for a change.
    if (hovered == motion_.hovered()) {
        return;
    }
    motion_.hover(hovered, seconds(), reducesMotion() ? 0.0 : QuickPanelCardMotion::hoverSeconds);
    update();
    startFrames();
}

void QuickPanelCarousel::setCommandHeld(bool held)
{
    // Told on every key event of the application.
    if (held == motion_.wantsBadges()) {
        return;
    }
    motion_.setBadgesWanted(held, seconds(), reducesMotion() ? 0.0 : QuickPanelCardMotion::badgeSeconds);
    update();
    startFrames();
}

QString QuickPanelCarousel::ageText(int index) const
{
    const ClipboardEntry* entry = liveEntry(index);
    if (!entry) {
        return {};
    }
    return QuickPanelCardAges::text(entry->createdAt, view_.model().now());
}

void QuickPanelCarousel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleAgeRefresh();
    commandKey_.start();
}

void QuickPanelCarousel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ages_.stop();
    commandKey_.stop();
    // Nothing moves on a hidden strip: every motion is where it was going, nothing hovered.
    scheduler_.cancel(frameTimer_);
    frameTimer_ = 0;
    motion_.rest();
    // The next showing brings its primary card in, wherever the strip was left.
    follow_.forget();
    pointer_.forget();
}

void QuickPanelCarousel::scheduleAgeRefresh()
{
    bool young = false;
    const auto [first, last] = laidOutRange();
    const auto now = view_.model().now();
    for (int index = first; index <= last; ++index) {
        const ClipboardEntry* entry = liveEntry(index);
        young = young || (entry && QuickPanelCardAges::isYoung(entry->createdAt, now));
    }
    ages_.plan(young, [this] { refreshAges(); });
}

void QuickPanelCarousel::refreshAges()
{
    const auto [first, last] = laidOutRange();
    for (int index = first; index <= last; ++index) {
        const ClipboardEntry* entry = liveEntry(index);
        if (entry && ages_.differs(entry->id, ageText(index))) {
            update(cardRect(index));
        }
    }
    if (isVisible()) {
        scheduleAgeRefresh();
    }
}

QRect QuickPanelCarousel::cardRect(int index) const
{
    return layout().cardRect(index, motion_.offset());
}

std::pair<int, int> QuickPanelCarousel::laidOutRange() const
{
    return layout().laidOutRange(shownCount(), motion_.offset());
}

int QuickPanelCarousel::cardIndexAt(QPoint point) const
{
    return layout().cardIndexAt(point, shownCount(), motion_.offset());
}

void QuickPanelCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    follow_.bringIn(false);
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
        const int rendered = layers_.rendered();
        cardLayer(index, card.size(), ratio);
        if (layers_.rendered() != rendered) {
            return true;
        }
    }
    return false;
}

QPixmap QuickPanelCarousel::cardLayer(int index, const QSize& size, qreal ratio)
{
    return layers_.layer(*view_.entries()[std::size_t(index)], size, ratio);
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
    if (shownCount() == 0) {
        const EmptyState empty = emptyState();
        painter_.paintEmpty(painter, rect(), empty.historyEmpty, empty.title, empty.description);
        return;
    }
    const auto [first, last] = laidOutRange();
    // The painted device's ratio, not the widget's: a rendering into a sharper image (a drag picture,
    // a screenshot) then blits layers of its own resolution instead of scaling them.
    const qreal ratio = paintedPixelRatio(painter);
    const QuickPanelCardPainter::MarkStyle style = painter_.markStyle();
    const double badges = badgeOpacity();
    const double opacity = contentOpacity_;
    painter.setOpacity(opacity);
    auto paintCard = [&](int index, const Uuid& id, const Date& createdAt, const QPixmap& layer) {
        const QRect card = cardRect(index);
        const CardPlacement placement = cardPlacement(index);
        if (!card.translated(placement.offset.toPoint()).intersects(rect())
            || drag_.completedIDs().contains(id) || layer.isNull()) {
            return;
        }
        painter.save();
        painter.translate(placement.offset);
        painter.setOpacity(opacity * placement.opacity);
        // A gathered card is drawn where the drawer's motion has it, picture, ring and badge
        // alike; its layer is scaled, never laid out again.
        if (const std::optional<QTransform> gathered = held_.gatheredTransform(index, QRectF(card))) {
            painter.setTransform(*gathered, true);
        }
        painter.drawPixmap(card.topLeft(), layer);
        const bool selected = view_.selection().contains(id);
        QuickPanelCardPainter::CardMarks marks { index, card,
            QuickPanelCardAges::text(createdAt, view_.model().now()), selected,
            selected && view_.primarySelection() == id, selected ? 0.0 : hoverWash(id),
            opacity * placement.opacity, badges };
        if (!held) {
            ages_.drawn(id, marks.age);
        }
        painter_.paintMarks(painter, style, marks);
        painter.restore();
    };
    if (held) {
        // The list changed while the drawer moves: the cards of the moment, from their layers.
        for (const QuickPanelHeldCards::Card& card : held_.cards()) {
            const QRect rest = cardRect(card.index);
            const QPixmap* cached = layers_.find(card.layerKey, rest.size(), ratio);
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
    if (!held_.isHolding()) {
        // The cards of this moment stay on show until the drawer rests: a change of the list
        // meanwhile is applied then. Kept by identity and layer key, not by entry, whose
        // storage the change may free.
        std::vector<QuickPanelHeldCards::Card> cards;
        const auto [first, last] = laidOutRange();
        const qreal ratio = devicePixelRatioF();
        for (int index = first; index <= last; ++index) {
            const ClipboardEntry& entry = *view_.entries()[std::size_t(index)];
            QuickPanelHeldCards::Card held { index, entry.id, entry.createdAt,
                QuickPanelCardLayerCache::entryKey(entry), {} };
            if (const QPixmap* cached = layers_.find(held.layerKey, cardRect(index).size(), ratio)) {
                held.fallback = *cached;
            }
            cards.push_back(std::move(held));
        }
        held_.hold(int(view_.entries().size()), std::move(cards));
    }
    std::vector<std::pair<int, QRectF>> cards;
    for (const QuickPanelHeldCards::Card& held : held_.cards()) {
        const QRect card = cardRect(held.index);
        if (card.intersects(rect()) && !drag_.completedIDs().contains(held.id)) {
            cards.emplace_back(held.index, QRectF(card));
        }
    }
    // The strip spans the drawer, so its own coordinates are the drawer's across.
    held_.gather(QuickPanelDrawerMotion::gatherCards(std::move(cards), QRectF(rect()), width()));
    update();
}

void QuickPanelCarousel::releaseCards()
{
    const QuickPanelHeldCards::Released released = held_.release();
    // The cards of the moment give way to the live ones, drawn anew.
    if (released.gathered || released.held) {
        update();
    }
    if (released.held && (released.deferredChange || shown_.isBehind())) {
        applyEntries();
    }
}

void QuickPanelCarousel::setDrawerOpenness(double openness)
{
    if (held_.setOpenness(openness)) {
        update();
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
    if (painter_.setHighContrast(on)) {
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
    // The picture is the pressed card's own layer, held where the pointer took it.
    const QRect card = cardRect(index);
    const QPoint press = drag_.pressPosition();
    const QPixmap picture = cardLayer(index, card.size(), devicePixelRatioF());
    drag_.run(*this, entries, std::move(data), picture,
        QPoint(std::clamp(press.x() - card.left(), 0, card.width() - 1),
            std::clamp(press.y() - card.top(), 0, card.height() - 1)));
}

void QuickPanelCarousel::resetDragState()
{
    if (drag_.reset()) {
        update();
    }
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
