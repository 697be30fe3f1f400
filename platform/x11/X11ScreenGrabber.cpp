#include "platform/x11/X11ScreenGrabber.h"

#include "platform/x11/X11Screens.h"

#include <QPainter>
#include <QRegion>

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::platform {

// Shared-memory segments attached to the server. A segment is lent to one QImage at a time;
// the image's cleanup returns it, from whichever thread drops the image last.
class ShmSegmentPool {
public:
    struct Segment {
        xcb_shm_seg_t id = 0;
        int shmid = -1;
        std::uint8_t* data = nullptr;
        std::size_t size = 0;
        bool inUse = false;
    };

    explicit ShmSegmentPool(xcb_connection_t* x) : x_(x) { }
    ~ShmSegmentPool()
    {
        for (auto& segment : segments_) {
            shmdt(segment->data);
        }
    }

    // Forgets the connection: the server drops attachments when it closes.
    void disconnect()
    {
        std::lock_guard lock(mutex_);
        if (x_) {
            for (auto& segment : segments_) {
                xcb_shm_detach(x_, segment->id);
            }
            xcb_flush(x_);
        }
        x_ = nullptr;
    }

    // A free segment of at least `size` bytes, or a new one; none when shared memory fails.
    Segment* acquire(std::size_t size)
    {
        std::lock_guard lock(mutex_);
        if (!x_) {
            return nullptr;
        }
        Segment* best = nullptr;
        for (auto& segment : segments_) {
            if (!segment->inUse && segment->size >= size && (!best || segment->size < best->size)) {
                best = segment.get();
            }
        }
        if (!best) {
            best = create(size);
        }
        if (best) {
            best->inUse = true;
        }
        return best;
    }

    void release(Segment* segment)
    {
        std::lock_guard lock(mutex_);
        segment->inUse = false;
    }

private:
    Segment* create(std::size_t size)
    {
        auto segment = std::make_unique<Segment>();
        segment->size = size;
        segment->shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (segment->shmid < 0) {
            return nullptr;
        }
        void* address = shmat(segment->shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(segment->shmid, IPC_RMID, nullptr);
            return nullptr;
        }
        segment->data = static_cast<std::uint8_t*>(address);
        segment->id = xcb_generate_id(x_);
        xcb_generic_error_t* error = xcb_request_check(
            x_, xcb_shm_attach_checked(x_, segment->id, static_cast<std::uint32_t>(segment->shmid), 0));
        // Marked for removal now, so the segment goes when both sides have detached, even
        // after a crash.
        shmctl(segment->shmid, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            shmdt(segment->data);
            return nullptr;
        }
        segments_.push_back(std::move(segment));
        return segments_.back().get();
    }

    std::mutex mutex_;
    xcb_connection_t* x_;
    std::vector<std::unique_ptr<Segment>> segments_;
};

namespace {

struct LentSegment {
    std::shared_ptr<ShmSegmentPool> pool;
    ShmSegmentPool::Segment* segment;
};

void returnSegment(void* info)
{
    auto* lent = static_cast<LentSegment*>(info);
    lent->pool->release(lent->segment);
    delete lent;
}

// How long a window redirected by us may take to paint into its new pixmap.
constexpr auto repaintLimit = std::chrono::milliseconds(100);
// Once it paints, a short quiet spell tells that the repaint is complete.
constexpr auto repaintQuiet = std::chrono::milliseconds(8);

} // namespace

X11ScreenGrabber::X11ScreenGrabber()
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return;
    }
    pool_ = std::make_shared<ShmSegmentPool>(xcbExtensionPresent(x, &xcb_shm_id) ? x : nullptr);
    hasComposite_ = xcbExtensionPresent(x, &xcb_composite_id);
    if (hasComposite_) {
        std::free(xcb_composite_query_version_reply(x, xcb_composite_query_version(x, 0, 4), nullptr));
    }
    hasDamage_ = xcbExtensionPresent(x, &xcb_damage_id);
    if (hasDamage_) {
        std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    }
    hasShape_ = xcbExtensionPresent(x, &xcb_shape_id);
    hasXFixes_ = xcbExtensionPresent(x, &xcb_xfixes_id);
    if (hasXFixes_) {
        std::free(xcb_xfixes_query_version_reply(x, xcb_xfixes_query_version(x, 4, 0), nullptr));
    }
}

X11ScreenGrabber::~X11ScreenGrabber()
{
    if (pool_) {
        pool_->disconnect();
    }
}

void X11ScreenGrabber::prepareDisplayBuffers()
{
    if (!pool_) {
        return;
    }
    std::vector<std::size_t> sizes;
    for (const X11Screens::Monitor& monitor : X11Screens::monitors(connection_)) {
        sizes.push_back(static_cast<std::size_t>(monitor.pixels.width())
            * static_cast<std::size_t>(monitor.pixels.height()) * 4);
    }
    std::thread([pool = pool_, sizes] {
        std::vector<ShmSegmentPool::Segment*> made;
        for (std::size_t size : sizes) {
            if (ShmSegmentPool::Segment* segment = pool->acquire(size)) {
                std::memset(segment->data, 0, segment->size);
                made.push_back(segment);
            }
        }
        for (ShmSegmentPool::Segment* segment : made) {
            pool->release(segment);
        }
    }).detach();
}

bool X11ScreenGrabber::hasCompositingManager() const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return false;
    }
    int screenNumber = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(x)); it.rem > 0;
         xcb_screen_next(&it), ++screenNumber) {
        if (it.data->root == connection_.root()) {
            break;
        }
    }
    const xcb_atom_t selection = connection_.atom("_NET_WM_CM_S" + std::to_string(screenNumber));
    xcb_get_selection_owner_reply_t* reply
        = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
    if (!reply) {
        return false;
    }
    const bool owned = reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

std::expected<QImage, GrabError> X11ScreenGrabber::readDrawable(
    xcb_drawable_t drawable, const QRect& area, int depth)
{
    xcb_connection_t* x = connection_.get();
    const std::size_t size
        = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()) * 4;
    const QImage::Format format = depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (area.isEmpty()) {
        return std::unexpected(GrabError::failed);
    }
    if (ShmSegmentPool::Segment* segment = pool_ ? pool_->acquire(size) : nullptr) {
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(x,
            xcb_shm_get_image(x, drawable, static_cast<std::int16_t>(area.x()),
                static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                static_cast<std::uint16_t>(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id, 0),
            nullptr);
        if (!reply) {
            pool_->release(segment);
            return std::unexpected(GrabError::failed);
        }
        std::free(reply);
        return QImage(segment->data, area.width(), area.height(), area.width() * 4, format, returnSegment,
            new LentSegment { pool_, segment });
    }
    xcb_get_image_reply_t* reply = xcb_get_image_reply(x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(area.x()),
            static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
            static_cast<std::uint16_t>(area.height()), ~0u),
        nullptr);
    if (!reply) {
        return std::unexpected(GrabError::failed);
    }
    if (static_cast<std::size_t>(xcb_get_image_data_length(reply)) < size) {
        std::free(reply);
        return std::unexpected(GrabError::failed);
    }
    QImage image
        = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4, format).copy();
    std::free(reply);
    return image;
}

void X11ScreenGrabber::ensureRedirected(xcb_window_t frame)
{
    xcb_connection_t* x = connection_.get();
    if (redirected_ || hasCompositingManager()) {
        return;
    }
    xcb_damage_damage_t damage = 0;
    if (hasDamage_) {
        damage = xcb_generate_id(x);
        xcb_damage_create(x, damage, frame, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    }
    xcb_composite_redirect_subwindows(x, connection_.root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    redirected_ = true;
    xcb_flush(x);
    if (!hasDamage_) {
        return;
    }
    // The server gives every redirected window a fresh pixmap and asks its client to repaint
    // it; wait for the first paint of this window and then for a short pause in painting.
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x, &xcb_damage_id);
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> lastPaint;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == damageExtension->first_event + XCB_DAMAGE_NOTIFY) {
                lastPaint = std::chrono::steady_clock::now();
                xcb_damage_subtract(x, damage, XCB_NONE, XCB_NONE);
                xcb_flush(x);
            }
            std::free(event);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - start >= repaintLimit || (lastPaint && now - *lastPaint >= repaintQuiet)) {
            break;
        }
        pollfd wait { xcb_get_file_descriptor(x), POLLIN, 0 };
        poll(&wait, 1, 2);
    }
    xcb_damage_destroy(x, damage);
    xcb_flush(x);
}

std::expected<X11ScreenGrabber::WindowImage, GrabError> X11ScreenGrabber::windowImage(
    xcb_window_t window, bool ignoresShadows)
{
    xcb_connection_t* x = connection_.get();
    if (!hasComposite_) {
        return std::unexpected(GrabError::unavailable);
    }
    const std::optional<xcb_window_t> frame = connection_.topLevelAncestor(window);
    if (!frame) {
        return std::unexpected(GrabError::noWindow);
    }
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, *frame), nullptr);
    if (!attributes) {
        return std::unexpected(GrabError::noWindow);
    }
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) {
        return std::unexpected(GrabError::noWindow);
    }
    ensureRedirected(*frame);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, *frame), nullptr);
    if (!geometry) {
        return std::unexpected(GrabError::noWindow);
    }
    const int border = geometry->border_width;
    const QRect frameRect(
        geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
    const int depth = geometry->depth;
    std::free(geometry);

    const xcb_pixmap_t pixmap = xcb_generate_id(x);
    if (xcb_generic_error_t* error
        = xcb_request_check(x, xcb_composite_name_window_pixmap_checked(x, *frame, pixmap))) {
        std::free(error);
        return std::unexpected(GrabError::noWindow);
    }
    auto pixels = readDrawable(pixmap, QRect(QPoint(0, 0), frameRect.size()), depth);
    xcb_free_pixmap(x, pixmap);
    xcb_flush(x);
    if (!pixels) {
        return std::unexpected(pixels.error());
    }
    // A copy in one pass (the segment goes back to the pool): the image is changed below and
    // kept past the next grab. Windows without an alpha channel leave the top byte undefined.
    QImage image(pixels->size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::unexpected(GrabError::failed);
    }
    const std::uint32_t opaque = depth == 32 ? 0u : 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(pixels->constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            to[x] = from[x] | opaque;
        }
    }
    *pixels = QImage();

    if (hasShape_) {
        xcb_shape_query_extents_reply_t* extents
            = xcb_shape_query_extents_reply(x, xcb_shape_query_extents(x, *frame), nullptr);
        const bool shaped = extents && extents->bounding_shaped;
        std::free(extents);
        if (shaped) {
            xcb_shape_get_rectangles_reply_t* rectangles = xcb_shape_get_rectangles_reply(
                x, xcb_shape_get_rectangles(x, *frame, XCB_SHAPE_SK_BOUNDING), nullptr);
            if (rectangles) {
                QRegion inside;
                const xcb_rectangle_t* list = xcb_shape_get_rectangles_rectangles(rectangles);
                for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(rectangles); ++i) {
                    inside += QRect(list[i].x + border, list[i].y + border, list[i].width, list[i].height);
                }
                std::free(rectangles);
                QPainter painter(&image);
                painter.setClipRegion(QRegion(image.rect()) - inside);
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillRect(image.rect(), Qt::transparent);
            }
        }
    }

    QRect keep = image.rect();
    // Client-side decorations draw their shadow inside the client window and say how wide it
    // is; everything else has no shadow of its own on X11.
    if (ignoresShadows) {
        const std::vector<std::uint32_t> extents
            = connection_.cardinals(window, connection_.atom("_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (extents.size() == 4) {
            xcb_translate_coordinates_reply_t* offset = xcb_translate_coordinates_reply(
                x, xcb_translate_coordinates(x, window, *frame, 0, 0), nullptr);
            xcb_get_geometry_reply_t* client
                = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
            if (offset && client) {
                const QRect clientRect(
                    offset->dst_x + border, offset->dst_y + border, client->width, client->height);
                keep = clientRect.adjusted(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                           -static_cast<int>(extents[1]), -static_cast<int>(extents[3]))
                    & image.rect();
            }
            std::free(offset);
            std::free(client);
        }
    }
    if (keep != image.rect() && !keep.isEmpty()) {
        image = image.copy(keep);
    }
    return WindowImage { image, QRect(frameRect.topLeft() + keep.topLeft(), keep.size()) };
}

void X11ScreenGrabber::drawCursor(QImage& image, const QPoint& origin) const
{
    xcb_connection_t* x = connection_.get();
    if (!hasXFixes_) {
        return;
    }
    xcb_xfixes_get_cursor_image_reply_t* cursor
        = xcb_xfixes_get_cursor_image_reply(x, xcb_xfixes_get_cursor_image(x), nullptr);
    if (!cursor) {
        return;
    }
    const QImage picture(reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(cursor)),
        cursor->width, cursor->height, cursor->width * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.drawImage(QPoint(cursor->x - cursor->xhot, cursor->y - cursor->yhot) - origin, picture);
    painter.end();
    std::free(cursor);
}

void X11ScreenGrabber::hideWindows(QImage& image, const QRect& area, const ContentFilter& filter)
{
    xcb_connection_t* x = connection_.get();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, connection_.root()), nullptr);
    if (!tree) {
        return;
    }
    std::vector<xcb_window_t> children(
        xcb_query_tree_children(tree), xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
    std::free(tree);

    const xcb_atom_t pidAtom = connection_.atom("_NET_WM_PID");
    const xcb_atom_t typeAtom = connection_.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopType = connection_.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    auto isDesktop = [&](xcb_window_t window) {
        const std::vector<std::uint32_t> types = connection_.cardinals(window, typeAtom, XCB_ATOM_ATOM);
        return std::find(types.begin(), types.end(), desktopType) != types.end();
    };
    const std::vector<std::uint32_t> clients = connection_.cardinals(
        connection_.root(), connection_.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    auto excluded = [&](xcb_window_t top) {
        std::vector<xcb_window_t> owned { top };
        for (std::uint32_t client : clients) {
            if (connection_.topLevelAncestor(client) == top) {
                owned.push_back(client);
            }
        }
        for (xcb_window_t window : owned) {
            if (filter.hidesDesktopIcons && isDesktop(window)) {
                return true;
            }
            if (std::find(filter.excludedWindows.begin(), filter.excludedWindows.end(), window)
                != filter.excludedWindows.end()) {
                return true;
            }
            if (auto pid = connection_.cardinal(window, pidAtom, XCB_ATOM_CARDINAL); pid
                && std::find(filter.excludedProcesses.begin(), filter.excludedProcesses.end(),
                       static_cast<std::int32_t>(*pid))
                    != filter.excludedProcesses.end()) {
                return true;
            }
        }
        return false;
    };

    // A window concealed by an empty bounding shape is already out of the root's image.
    auto showsNothing = [&](xcb_window_t window) {
        if (!hasShape_) {
            return false;
        }
        xcb_shape_query_extents_reply_t* extents
            = xcb_shape_query_extents_reply(x, xcb_shape_query_extents(x, window), nullptr);
        const bool empty = extents && extents->bounding_shaped
            && (extents->bounding_shape_extents_width == 0 || extents->bounding_shape_extents_height == 0);
        std::free(extents);
        return empty;
    };

    struct Top {
        xcb_window_t window;
        QRect rect;
        bool hidden;
    };
    std::vector<Top> shown;
    QRegion holes;
    for (xcb_window_t child : children) {
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, child), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        std::free(attributes);
        if (!viewable) {
            continue;
        }
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, child), nullptr);
        if (!geometry) {
            continue;
        }
        const QRect rect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
            geometry->height + 2 * geometry->border_width);
        std::free(geometry);
        if (!rect.intersects(area)) {
            continue;
        }
        const bool hidden = excluded(child) && !showsNothing(child);
        shown.push_back({ child, rect, hidden });
        if (hidden) {
            holes += rect & area;
        }
    }
    if (holes.isEmpty() || !hasComposite_) {
        return;
    }
    // Repaint the holes from the bottom up with every other window's own pixels, over the
    // wallpaper where the desktop publishes it; the root's own background is kept in no
    // pixmap, so it shows as black otherwise.
    QPainter painter(&image);
    painter.setClipRegion(holes.translated(-area.topLeft()));
    painter.fillRect(image.rect(), Qt::black);
    if (std::optional<QImage> wallpaper = publishedWallpaper(area)) {
        painter.drawImage(0, 0, *wallpaper);
    }
    for (const Top& top : shown) {
        if (top.hidden || !holes.intersects(top.rect)) {
            continue;
        }
        auto picture = windowImage(top.window, false);
        if (picture) {
            painter.drawImage(picture->frame.topLeft() - area.topLeft(), picture->image);
        }
    }
}

std::optional<QImage> X11ScreenGrabber::publishedWallpaper(const QRect& area)
{
    // Desktops and wallpaper setters name their pixmap on the root under one of these.
    xcb_connection_t* x = connection_.get();
    for (const char* name : { "_XROOTPMAP_ID", "ESETROOT_PMAP_ID" }) {
        const std::optional<std::uint32_t> pixmap
            = connection_.cardinal(connection_.root(), connection_.atom(name), XCB_ATOM_PIXMAP);
        if (!pixmap || *pixmap == XCB_NONE) {
            continue;
        }
        // The pixmap belongs to another client, which may free it at any moment: every step
        // may fail, and a failure only means no wallpaper.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, *pixmap), nullptr);
        if (!geometry) {
            continue;
        }
        const QRect bounds(0, 0, geometry->width, geometry->height);
        const int depth = geometry->depth;
        std::free(geometry);
        const QRect part = area & bounds;
        if (part.isEmpty() || (depth != 24 && depth != 32)) {
            continue;
        }
        auto pixels = readDrawable(*pixmap, part, depth);
        if (!pixels) {
            continue;
        }
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(part.topLeft() - area.topLeft(), pixels->convertToFormat(QImage::Format_RGB32));
        painter.end();
        return image;
    }
    return std::nullopt;
}

std::expected<QImage, GrabError> X11ScreenGrabber::grabDisplay(
    const ContentFilter& filter, const ScreenGrabOptions& options)
{
    const std::vector<X11Screens::Monitor> monitors = X11Screens::monitors(connection_);
    auto monitor = std::find_if(monitors.begin(), monitors.end(),
        [&](const X11Screens::Monitor& candidate) { return candidate.displayID == filter.displayID; });
    if (monitor == monitors.end()) {
        return std::unexpected(GrabError::noDisplay);
    }
    // Points are root pixels on this backend.
    const ResolvedGrabOptions resolved
        = resolveGrabOptions(options, QRectF(QPointF(), monitor->pixels.size()), 1.0);
    QRect area = monitor->pixels;
    if (resolved.sourceRect) {
        area = resolved.sourceRect->toAlignedRect().translated(monitor->pixels.topLeft()) & monitor->pixels;
    }
    if (area.isEmpty()) {
        return std::unexpected(GrabError::failed);
    }

    if (filter.kind == ContentFilter::Kind::displayIncludingWindow) {
        auto window = windowImage(filter.windowID, resolved.ignoresShadows);
        if (!window) {
            return std::unexpected(window.error());
        }
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage(window->frame.topLeft() - area.topLeft(), window->image);
        painter.end();
        if (resolved.width != image.width() || resolved.height != image.height()) {
            image = image.scaled(static_cast<int>(resolved.width), static_cast<int>(resolved.height),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return image;
    }

    auto image = readDrawable(connection_.root(), area, 24);
    if (!image) {
        return image;
    }
    if (!filter.excludedWindows.empty() || !filter.excludedProcesses.empty() || filter.hidesDesktopIcons) {
        hideWindows(*image, area, filter);
    }
    if (resolved.showsCursor) {
        drawCursor(*image, area.topLeft());
    }
    if (resolved.width != image->width() || resolved.height != image->height()) {
        return image->scaled(static_cast<int>(resolved.width), static_cast<int>(resolved.height),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

std::expected<QImage, GrabError> X11ScreenGrabber::grab(
    const ContentFilter& filter, const ScreenGrabOptions& options)
{
    if (!connection_.isOpen()) {
        return std::unexpected(GrabError::unavailable);
    }
    if (filter.kind != ContentFilter::Kind::window) {
        return grabDisplay(filter, options);
    }
    auto window = windowImage(filter.windowID, options.ignoresShadows.value_or(true));
    if (!window) {
        return std::unexpected(window.error());
    }
    if (options.showsCursor.value_or(false)) {
        drawCursor(window->image, window->frame.topLeft());
    }
    if (options.width && options.height) {
        return window->image.scaled(static_cast<int>(*options.width), static_cast<int>(*options.height),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return window->image;
}

} // namespace quillarbor::platform
