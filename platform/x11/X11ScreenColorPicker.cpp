#include "platform/x11/X11ScreenColorPicker.h"

#include "platform/x11/XcbConnection.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace quillarbor::platform {
namespace {

// Key symbols the picker answers (X11's keysymdef.h).
constexpr xcb_keysym_t keyEscape = 0xff1b;
constexpr xcb_keysym_t keyReturn = 0xff0d;
constexpr xcb_keysym_t keyPadEnter = 0xff8d;
constexpr xcb_keysym_t keySpace = 0x20;
constexpr xcb_keysym_t keyLeft = 0xff51;
constexpr xcb_keysym_t keyUp = 0xff52;
constexpr xcb_keysym_t keyRight = 0xff53;
constexpr xcb_keysym_t keyDown = 0xff54;

// The cursor font's crosshair glyph and its mask.
constexpr std::uint16_t crosshairGlyph = 34;

// A window manager or a pressed button may hold the pointer for a moment after the click
// that asked for the picker: the grabs are tried again for this long.
constexpr int grabAttempts = 20;
constexpr int grabRetryMilliseconds = 25;

template<typename Reply> struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template<typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply<Reply>>;

QString hexText(QRgb pixel)
{
    return QStringLiteral("#%1%2%3")
        .arg(qRed(pixel), 2, 16, QLatin1Char('0'))
        .arg(qGreen(pixel), 2, 16, QLatin1Char('0'))
        .arg(qBlue(pixel), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

// One request: its own connection, the frozen copy of the screens, the two windows and the
// grabs. Event handling only records the outcome; the picker ends the session afterwards,
// never from inside its own notifier's signal.
class X11ScreenColorPicker::Session {
public:
    Session(Completion done, int scale, bool dark) : done(std::move(done)), scale_(scale), dark_(dark) { }

    ~Session()
    {
        release();
        if (keySymbols_) {
            xcb_key_symbols_free(keySymbols_);
        }
    }

    // Freezes the screens and shows the windows; false when the display cannot be read.
    bool open()
    {
        if (!connection_.isOpen()) {
            return false;
        }
        xcb_connection_t* x = connection_.get();
        const xcb_setup_t* setup = xcb_get_setup(x);
        const xcb_screen_t* screen = nullptr;
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem > 0; xcb_screen_next(&it)) {
            if (it.data->root == connection_.root()) {
                screen = it.data;
            }
        }
        if (!screen || !hasTrueColorPixels(setup, *screen)) {
            return false;
        }
        root_ = screen->root;
        depth_ = screen->root_depth;
        bounds_ = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);

        // The frozen screens: a copy the server makes of itself, windows included, so nothing
        // crosses the socket but the pixels the loupe shows.
        frozen_ = xcb_generate_id(x);
        xcb_create_pixmap(
            x, depth_, frozen_, root_, std::uint16_t(bounds_.width()), std::uint16_t(bounds_.height()));
        const xcb_gcontext_t copier = xcb_generate_id(x);
        const std::uint32_t inferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
        xcb_create_gc(x, copier, frozen_, XCB_GC_SUBWINDOW_MODE, &inferiors);
        xcb_copy_area(x, root_, frozen_, copier, 0, 0, 0, 0, std::uint16_t(bounds_.width()),
            std::uint16_t(bounds_.height()));
        xcb_free_gc(x, copier);

        const xcb_font_t font = xcb_generate_id(x);
        constexpr std::string_view cursorFont = "cursor";
        xcb_open_font(x, font, std::uint16_t(cursorFont.size()), cursorFont.data());
        cursor_ = xcb_generate_id(x);
        xcb_create_glyph_cursor(
            x, cursor_, font, font, crosshairGlyph, crosshairGlyph + 1, 0, 0, 0, 0xffff, 0xffff, 0xffff);
        xcb_close_font(x, font);

        cover_ = xcb_generate_id(x);
        const std::uint32_t coverValues[] = { frozen_, 1,
            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_POINTER_MOTION
                | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE,
            cursor_ };
        xcb_create_window(x, XCB_COPY_FROM_PARENT, cover_, root_, 0, 0, std::uint16_t(bounds_.width()),
            std::uint16_t(bounds_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, coverValues);
        name(cover_, "Quillarbor Color Picker");

        const QSize loupe = loupeSize();
        loupe_ = xcb_generate_id(x);
        const std::uint32_t loupeValues[] = { screen->black_pixel, 1, XCB_EVENT_MASK_EXPOSURE };
        xcb_create_window(x, XCB_COPY_FROM_PARENT, loupe_, root_, 0, 0, std::uint16_t(loupe.width()),
            std::uint16_t(loupe.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, loupeValues);
        name(loupe_, "Quillarbor Color Loupe");
        painter_ = xcb_generate_id(x);
        xcb_create_gc(x, painter_, loupe_, 0, nullptr);

        keySymbols_ = xcb_key_symbols_alloc(x);
        QPoint start = bounds_.center();
        if (ReplyPointer<xcb_query_pointer_reply_t> pointer {
                xcb_query_pointer_reply(x, xcb_query_pointer(x, root_), nullptr) }) {
            start = QPoint(pointer->root_x, pointer->root_y);
        }
        moveTo(start);
        xcb_map_window(x, cover_);
        xcb_map_window(x, loupe_);
        connection_.sync();
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x), QSocketNotifier::Read);
        return xcb_connection_has_error(x) == 0;
    }

    QSocketNotifier* notifier() const { return notifier_.get(); }

    // Takes the keyboard and the pointer; false while another client holds either (none is
    // kept then).
    bool grab()
    {
        xcb_connection_t* x = connection_.get();
        const auto pointerCookie
            = xcb_grab_pointer(x, 0, cover_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_POINTER_MOTION,
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor_, XCB_CURRENT_TIME);
        const auto keyboardCookie
            = xcb_grab_keyboard(x, 0, cover_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        ReplyPointer<xcb_grab_pointer_reply_t> pointer { xcb_grab_pointer_reply(x, pointerCookie, nullptr) };
        ReplyPointer<xcb_grab_keyboard_reply_t> keyboard { xcb_grab_keyboard_reply(
            x, keyboardCookie, nullptr) };
        grabbed_ = pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS && keyboard
            && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
        if (!grabbed_) {
            xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
            xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
            xcb_flush(x);
        }
        return grabbed_;
    }

    // Handles what the server sent; the outcome once the person has decided (or the grab or
    // the connection is lost).
    std::optional<std::optional<ScreenColor>> handleEvents()
    {
        xcb_connection_t* x = connection_.get();
        std::optional<QPoint> moved;
        std::optional<std::optional<ScreenColor>> outcome;
        while (!outcome) {
            ReplyPointer<xcb_generic_event_t> event { xcb_poll_for_event(x) };
            if (!event) {
                break;
            }
            switch (event->response_type & 0x7f) {
            case XCB_MOTION_NOTIFY: {
                const auto* motion = reinterpret_cast<xcb_motion_notify_event_t*>(event.get());
                moved = QPoint(motion->root_x, motion->root_y);
                break;
            }
            case XCB_BUTTON_PRESS: {
                const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event.get());
                if (press->detail == 1) {
                    moveTo(QPoint(press->root_x, press->root_y));
                    outcome = std::optional<ScreenColor>(color_);
                } else if (press->detail == 3) {
                    outcome = std::optional<ScreenColor>();
                }
                break;
            }
            case XCB_KEY_PRESS: {
                const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event.get());
                outcome = key(*press);
                break;
            }
            case XCB_FOCUS_OUT: {
                // A grab only ends by our own hand; anything else took the screens away.
                const auto* focus = reinterpret_cast<xcb_focus_out_event_t*>(event.get());
                if (grabbed_ && focus->event == cover_ && focus->mode == XCB_NOTIFY_MODE_UNGRAB) {
                    outcome = std::optional<ScreenColor>();
                }
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event.get());
                if (unmap->window == cover_) {
                    outcome = std::optional<ScreenColor>();
                }
                break;
            }
            case XCB_EXPOSE:
                show();
                break;
            default:
                break;
            }
        }
        if (!outcome && moved) {
            moveTo(*moved);
        }
        if (xcb_connection_has_error(x) != 0) {
            return std::optional<ScreenColor>();
        }
        xcb_flush(x);
        return outcome;
    }

    // Lets go of the grabs and takes the windows down at once; closing the connection would do
    // the same, this just does not wait for the object to go.
    void release()
    {
        if (notifier_) {
            notifier_->setEnabled(false);
        }
        if (!connection_.isOpen() || released_) {
            return;
        }
        released_ = true;
        xcb_connection_t* x = connection_.get();
        xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        for (const xcb_window_t window : { loupe_, cover_ }) {
            if (window != XCB_NONE) {
                xcb_destroy_window(x, window);
            }
        }
        if (painter_ != XCB_NONE) {
            xcb_free_gc(x, painter_);
        }
        if (frozen_ != XCB_NONE) {
            xcb_free_pixmap(x, frozen_);
        }
        if (cursor_ != XCB_NONE) {
            xcb_free_cursor(x, cursor_);
        }
        connection_.sync();
    }

    std::vector<std::uint32_t> windows() const
    {
        if (released_ || cover_ == XCB_NONE) {
            return {};
        }
        return { cover_, loupe_ };
    }

    Completion done;
    int attempts = 0;

private:
    static bool hasTrueColorPixels(const xcb_setup_t* setup, const xcb_screen_t& screen)
    {
        // The loupe reads the copy as 32-bit 0x00RRGGBB words, as every depth-24 server today
        // stores them; other layouts are not read rather than read wrong.
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
            return false;
        }
        bool wordPixels = false;
        for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0;
             xcb_format_next(&it)) {
            if (it.data->depth == screen.root_depth) {
                wordPixels = it.data->bits_per_pixel == 32;
            }
        }
        for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem > 0;
             xcb_depth_next(&depth)) {
            for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == screen.root_visual) {
                    return wordPixels && visual.data->red_mask == 0xff0000
                        && visual.data->green_mask == 0xff00 && visual.data->blue_mask == 0xff;
                }
            }
        }
        return false;
    }

    void name(xcb_window_t window, std::string_view text)
    {
        xcb_connection_t* x = connection_.get();
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
            std::uint32_t(text.size()), text.data());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, connection_.atom("_NET_WM_NAME"),
            connection_.atom("UTF8_STRING"), 8, std::uint32_t(text.size()), text.data());
    }

    // Nothing while the person has not decided; a cancel is an empty colour inside.
    std::optional<std::optional<ScreenColor>> key(const xcb_key_press_event_t& press)
    {
        const xcb_keysym_t symbol
            = keySymbols_ ? xcb_key_symbols_get_keysym(keySymbols_, press.detail, 0) : 0;
        const int step = (press.state & XCB_MOD_MASK_SHIFT) ? 10 : 1;
        QPoint delta;
        switch (symbol) {
        case keyEscape:
            return std::optional<ScreenColor>();
        case keyReturn:
        case keyPadEnter:
        case keySpace:
            return std::optional<ScreenColor>(color_);
        case keyLeft:
            delta = QPoint(-step, 0);
            break;
        case keyRight:
            delta = QPoint(step, 0);
            break;
        case keyUp:
            delta = QPoint(0, -step);
            break;
        case keyDown:
            delta = QPoint(0, step);
            break;
        default:
            return std::nullopt;
        }
        const QPoint target = clamped(pointer_ + delta);
        xcb_warp_pointer(connection_.get(), XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(target.x()),
            std::int16_t(target.y()));
        moveTo(target);
        return std::nullopt;
    }

    QPoint clamped(QPoint point) const
    {
        return QPoint(std::clamp(point.x(), bounds_.left(), bounds_.right()),
            std::clamp(point.y(), bounds_.top(), bounds_.bottom()));
    }

    int cell() const { return loupeZoom * scale_; }
    int border() const { return 2 * scale_; }
    int labelHeight() const { return 24 * scale_; }
    QSize loupeSize() const
    {
        const int grid = loupePixels * cell();
        return { grid + 2 * border(), grid + 2 * border() + labelHeight() };
    }

    // Reads the pixels around `point` from the frozen copy, paints the loupe and puts it beside
    // the pointer, on the side that stays on the screens.
    void moveTo(QPoint point)
    {
        pointer_ = clamped(point);
        xcb_connection_t* x = connection_.get();
        const int half = loupePixels / 2;
        const QRect wanted(pointer_ - QPoint(half, half), QSize(loupePixels, loupePixels));
        const QRect area = wanted.intersected(bounds_);
        QImage pixels(loupePixels, loupePixels, QImage::Format_RGB32);
        pixels.fill(QColor(128, 128, 128));
        if (ReplyPointer<xcb_get_image_reply_t> reply { xcb_get_image_reply(x,
                xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, frozen_, std::int16_t(area.x()),
                    std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
                nullptr) };
            reply && xcb_get_image_data_length(reply.get()) >= area.width() * area.height() * 4) {
            const QImage read(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                QImage::Format_RGB32);
            QPainter copy(&pixels);
            copy.drawImage(area.topLeft() - wanted.topLeft(), read);
        }
        const QRgb centre = pixels.pixel(half, half);
        color_ = ScreenColor { std::uint8_t(qRed(centre)), std::uint8_t(qGreen(centre)),
            std::uint8_t(qBlue(centre)) };
        paint(pixels, centre);

        const QSize size = loupeSize();
        const int gap = 18 * scale_;
        int left = pointer_.x() + gap;
        if (left + size.width() > bounds_.right()) {
            left = pointer_.x() - gap - size.width();
        }
        int top = pointer_.y() + gap;
        if (top + size.height() > bounds_.bottom()) {
            top = pointer_.y() - gap - size.height();
        }
        const std::uint32_t place[] = { std::uint32_t(left), std::uint32_t(top), XCB_STACK_MODE_ABOVE };
        xcb_configure_window(
            x, loupe_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, place);
        show();
    }

    void paint(const QImage& pixels, QRgb centre)
    {
        const QSize size = loupeSize();
        QImage picture(size, QImage::Format_RGB32);
        const QColor frame = dark_ ? QColor(38, 38, 40) : QColor(246, 246, 248);
        const QColor text = dark_ ? QColor(242, 242, 247) : QColor(28, 28, 30);
        const QColor rule = dark_ ? QColor(90, 90, 94) : QColor(198, 198, 204);
        picture.fill(frame);
        QPainter painter(&picture);
        const int b = border();
        const int c = cell();
        const QRect grid(b, b, loupePixels * c, loupePixels * c);
        painter.drawImage(grid, pixels);
        // Faint lines between the pixels, so single pixels can be told apart.
        painter.setPen(QPen(QColor(0, 0, 0, 36), 1));
        for (int i = 1; i < loupePixels; ++i) {
            painter.drawLine(grid.left() + i * c, grid.top(), grid.left() + i * c, grid.bottom());
            painter.drawLine(grid.left(), grid.top() + i * c, grid.right(), grid.top() + i * c);
        }
        // The centre pixel ringed in black and white, visible on any colour.
        const int half = loupePixels / 2;
        const QRect centreCell(grid.left() + half * c, grid.top() + half * c, c, c);
        painter.setPen(QPen(Qt::black, scale_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(centreCell.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::white, scale_));
        painter.drawRect(centreCell.adjusted(scale_, scale_, -scale_ - 1, -scale_ - 1));
        painter.setPen(QPen(rule, 1));
        painter.drawLine(0, grid.bottom() + b, size.width(), grid.bottom() + b);

        const QRect label(b, grid.bottom() + b + 1, grid.width(), labelHeight() - 1);
        const int chip = 12 * scale_;
        QFont font = painter.font();
        font.setPixelSize(13 * scale_);
        font.setStyleHint(QFont::Monospace);
        font.setFamily(QStringLiteral("monospace"));
        painter.setFont(font);
        const QString hex = hexText(centre);
        const int textWidth = painter.fontMetrics().horizontalAdvance(hex);
        const int gap = 6 * scale_;
        const int left = label.left() + (label.width() - chip - gap - textWidth) / 2;
        const QRect chipRect(left, label.center().y() - chip / 2, chip, chip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(rule, scale_));
        painter.setBrush(QColor(centre));
        painter.drawRoundedRect(chipRect, 3 * scale_, 3 * scale_);
        painter.setPen(text);
        painter.drawText(QRect(chipRect.right() + gap, label.top(), textWidth + 2 * scale_, label.height()),
            Qt::AlignVCenter | Qt::AlignLeft, hex);
        painter.end();
        picture_ = std::move(picture);
    }

    // Sends the painted loupe in pieces no larger than the server takes in one request.
    void show()
    {
        if (picture_.isNull()) {
            return;
        }
        xcb_connection_t* x = connection_.get();
        const std::size_t limit = std::size_t(xcb_get_maximum_request_length(x)) * 4 - 64;
        const std::size_t rowBytes = std::size_t(picture_.width()) * 4;
        const int rowsPerPiece = std::max(1, int(limit / rowBytes));
        for (int top = 0; top < picture_.height(); top += rowsPerPiece) {
            const int rows = std::min(rowsPerPiece, picture_.height() - top);
            xcb_put_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, loupe_, painter_, std::uint16_t(picture_.width()),
                std::uint16_t(rows), 0, std::int16_t(top), 0, depth_,
                std::uint32_t(rowBytes * std::size_t(rows)), picture_.constScanLine(top));
        }
    }

    XcbConnection connection_;
    int scale_ = 1;
    bool dark_ = false;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t depth_ = 24;
    QRect bounds_;
    xcb_pixmap_t frozen_ = XCB_NONE;
    xcb_cursor_t cursor_ = XCB_NONE;
    xcb_window_t cover_ = XCB_NONE;
    xcb_window_t loupe_ = XCB_NONE;
    xcb_gcontext_t painter_ = XCB_NONE;
    xcb_key_symbols_t* keySymbols_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    QPoint pointer_;
    ScreenColor color_;
    QImage picture_;
    bool grabbed_ = false;
    bool released_ = false;
};

X11ScreenColorPicker::X11ScreenColorPicker() : X11ScreenColorPicker(Options {})
{ }

X11ScreenColorPicker::X11ScreenColorPicker(Options options) : options_(options)
{ }

X11ScreenColorPicker::~X11ScreenColorPicker()
{
    if (session_) {
        finish(std::nullopt);
    }
    runDeliveries();
}

bool X11ScreenColorPicker::isPicking() const
{
    return session_ != nullptr;
}

std::vector<std::uint32_t> X11ScreenColorPicker::windows() const
{
    return session_ ? session_->windows() : std::vector<std::uint32_t> {};
}

void X11ScreenColorPicker::pick(Completion done)
{
    if (session_) {
        deliver(std::move(done), std::nullopt);
        return;
    }
    int scale = options_.scale;
    if (scale <= 0) {
        const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        scale = std::max(1, int(std::lround(screen ? screen->devicePixelRatio() : 1.0)));
    }
    bool dark = options_.dark.value_or(false);
    if (!options_.dark && qGuiApp) {
        dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    }
    session_ = std::make_unique<Session>(std::move(done), scale, dark);
    if (!session_->open()) {
        finish(std::nullopt);
        return;
    }
    QObject::connect(session_->notifier(), &QSocketNotifier::activated, &context_, [this] {
        if (!session_) {
            return;
        }
        if (const auto outcome = session_->handleEvents()) {
            finish(*outcome);
        }
    });
    // The first attempt waits for the event loop: the click that asked may still be held.
    auto attempt = std::make_shared<std::function<void()>>();
    const std::uint64_t generation = ++generation_;
    *attempt = [this, generation, weak = std::weak_ptr<std::function<void()>>(attempt)] {
        if (!session_ || generation != generation_) {
            return;
        }
        if (session_->grab()) {
            // Events queued while the connection waited for the grab's answers.
            if (const auto outcome = session_->handleEvents()) {
                finish(*outcome);
            }
            return;
        }
        if (++session_->attempts >= grabAttempts) {
            finish(std::nullopt);
            return;
        }
        if (auto next = weak.lock()) {
            QTimer::singleShot(grabRetryMilliseconds, &context_, [next] { (*next)(); });
        }
    };
    QTimer::singleShot(0, &context_, [attempt] { (*attempt)(); });
}

void X11ScreenColorPicker::finish(std::optional<ScreenColor> color)
{
    if (!session_) {
        return;
    }
    std::unique_ptr<Session> ended = std::move(session_);
    ended->release();
    Completion done = std::move(ended->done);
    // The session goes on the next turn, outside its own notifier's signal.
    QTimer::singleShot(0, &context_, [ended = std::shared_ptr<Session>(std::move(ended))] {});
    deliver(std::move(done), color);
}

void X11ScreenColorPicker::deliver(Completion done, std::optional<ScreenColor> color)
{
    deliveries_.emplace_back(std::move(done), color);
    if (deliveries_.size() == 1) {
        QTimer::singleShot(0, &context_, [this] { runDeliveries(); });
    }
}

void X11ScreenColorPicker::runDeliveries()
{
    // A completion may ask again; what it adds waits for the next turn.
    auto due = std::exchange(deliveries_, {});
    for (auto& [done, color] : due) {
        if (done) {
            done(color);
        }
    }
}

} // namespace quillarbor::platform
