#include "platform/x11/X11Pasteboard.h"

#include "base/Text.h"
#include "base/TypeIdentifiers.h"
#include "platform/x11/X11SelectionReader.h"
#include "platform/x11/X11SelectionTransfer.h"
#include "platform/x11/XcbConnection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>

#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace quillarbor::platform {

namespace {

constexpr std::string_view privateTypePrefix = "com.quillarbor.";
constexpr std::string_view privateMimePrefix = "application/x-com.quillarbor.";
// Items after the first travel as "application/x-com.quillarbor.item-<n>+<MIME type>".
constexpr std::string_view extraItemPrefix = "application/x-com.quillarbor.item-";
// Qt adds this format to any image it can decode; it is not a flavour of the owner.
constexpr std::string_view qtImageFormat = "application/x-qt-image";
constexpr std::string_view plainTextMime = "text/plain";
// X11 has one file-list target for the whole clipboard, so other programs get every item's
// file URL joined into it. When items after the first carry file URLs of their own, the first
// item's own URL travels under a private name, and another instance of the application reads
// each item's file from the item's private name rather than from the joined list.
constexpr std::string_view fileURLType = "public.file-url";
constexpr std::string_view uriListMime = "text/uri-list";
constexpr std::string_view firstItemFileURLMime = "application/x-com.quillarbor.first-item+text/uri-list";

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStdString(const QString& text)
{
    return text.toStdString();
}

struct Format {
    std::size_t item = 0;
    std::string type;
    QString mimeType;
};

// X selection targets such as "TARGETS", "TIMESTAMP" or "UTF8_STRING" are upper case and
// have no slash; Qt already reports the text among them as "text/plain".
bool isSelectionTarget(std::string_view name)
{
    return name.find('/') == std::string_view::npos
        && std::ranges::none_of(name, [](char c) { return c >= 'a' && c <= 'z'; });
}

std::optional<Format> parseFormat(const QString& format)
{
    std::string name = toStdString(format);
    if (name == qtImageFormat || name.empty() || isSelectionTarget(name)) {
        return std::nullopt;
    }
    Format parsed;
    parsed.mimeType = format;
    if (name == firstItemFileURLMime) {
        parsed.type = fileURLType;
        return parsed;
    }
    std::string_view mime = name;
    if (mime.starts_with(extraItemPrefix)) {
        std::string_view rest = mime.substr(extraItemPrefix.size());
        std::size_t plus = rest.find('+');
        std::size_t item = 0;
        if (plus == std::string_view::npos
            || std::from_chars(rest.data(), rest.data() + plus, item).ptr != rest.data() + plus
            || item == 0) {
            return std::nullopt;
        }
        parsed.item = item;
        mime = rest.substr(plus + 1);
    }
    parsed.type = X11Pasteboard::typeForMimeType(mime);
    return parsed;
}

// One flavour of our own write, resolved at most once.
struct OwnFlavour {
    std::string type;
    std::string mimeType;
    std::optional<std::string> value;
    std::function<std::optional<std::string>()> provide;

    std::optional<std::string> resolve()
    {
        if (provide) {
            auto once = std::move(provide);
            provide = nullptr;
            value = once();
        }
        return value;
    }
};

struct OwnContent {
    std::vector<std::vector<OwnFlavour>> items;

    OwnFlavour* find(std::size_t item, std::string_view type)
    {
        if (item >= items.size()) {
            return nullptr;
        }
        auto found = std::ranges::find(items[item], type, &OwnFlavour::type);
        return found == items[item].end() ? nullptr : &*found;
    }

    // Whether the file-list target joins the file URLs of several items, so that it is no
    // single item's flavour.
    bool joinsFileURLs()
    {
        for (std::size_t item = 1; item < items.size(); ++item) {
            if (find(item, fileURLType)) {
                return true;
            }
        }
        return false;
    }

    // Every item's file URL, in item order, each line ended by CR LF as RFC 2483 asks of a
    // URI list. A value that is already a list ending in a line end is taken as it is.
    // Nothing when no item's file URL can be had.
    std::optional<std::string> fileList()
    {
        std::string list;
        for (std::size_t item = 0; item < items.size(); ++item) {
            OwnFlavour* flavour = find(item, fileURLType);
            std::optional<std::string> urls = flavour ? flavour->resolve() : std::nullopt;
            if (!urls || urls->empty()) {
                continue;
            }
            list += *urls;
            if (!list.ends_with('\n')) {
                list += "\r\n";
            }
        }
        return list.empty() ? std::nullopt : std::optional<std::string>(std::move(list));
    }
};

// What Qt hands to other clients while we own the clipboard. Lazy flavours are provided on
// the first request, by whichever client asks first, and kept.
class OwnMimeData final : public QMimeData {
public:
    explicit OwnMimeData(std::shared_ptr<OwnContent> content) : content_(std::move(content))
    {
        const bool joinsFileURLs = content_->joinsFileURLs();
        for (std::size_t item = 0; item < content_->items.size(); ++item) {
            for (const OwnFlavour& flavour : content_->items[item]) {
                std::string name;
                if (item != 0) {
                    name = std::string(extraItemPrefix) + std::to_string(item) + "+" + flavour.mimeType;
                } else if (joinsFileURLs && flavour.type == fileURLType) {
                    name = firstItemFileURLMime;
                } else {
                    name = flavour.mimeType;
                }
                formats_.append(toQString(name));
            }
        }
        if (joinsFileURLs) {
            formats_.append(toQString(uriListMime));
        }
        // Other programs ask for text as "text/plain" (UTF8_STRING on the wire).
        if (!content_->items.empty() && !formats_.contains(toQString(plainTextMime))) {
            for (const OwnFlavour& flavour : content_->items.front()) {
                if (flavour.mimeType.starts_with("text/plain")) {
                    formats_.append(toQString(plainTextMime));
                    break;
                }
            }
        }
    }

    const std::shared_ptr<OwnContent>& content() const { return content_; }

    QStringList formats() const override { return formats_; }
    bool hasFormat(const QString& mimeType) const override { return formats_.contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        std::optional<std::string> value;
        if (mimeType == toQString(uriListMime) && formats_.contains(mimeType)) {
            value = content_->fileList();
        } else if (OwnFlavour* flavour = flavourFor(mimeType)) {
            value = flavour->resolve();
        }
        if (!value) {
            return {};
        }
        return QByteArray(value->data(), static_cast<qsizetype>(value->size()));
    }

private:
    OwnFlavour* flavourFor(const QString& mimeType) const
    {
        if (!formats_.contains(mimeType)) {
            return nullptr;
        }
        std::string name = toStdString(mimeType);
        if (name == plainTextMime) {
            for (OwnFlavour& flavour : content_->items.front()) {
                if (flavour.mimeType.starts_with(plainTextMime)) {
                    return &flavour;
                }
            }
        }
        std::optional<Format> format = parseFormat(mimeType);
        return format ? content_->find(format->item, format->type) : nullptr;
    }

    std::shared_ptr<OwnContent> content_;
    QStringList formats_;
};

QClipboard* clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

const QMimeData* currentMimeData()
{
    QClipboard* board = clipboard();
    return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

// Text comes under several X targets; all of them are one "text/plain" flavour, read from the
// best target the owner offers, as toolkits do.
constexpr std::array<std::string_view, 5> textTargets { "UTF8_STRING", "text/plain;charset=utf-8",
    "text/plain", "STRING", "TEXT" };

std::string formatOfTarget(const std::string& target)
{
    if (std::ranges::find(textTargets, target) != textTargets.end() || target == "COMPOUND_TEXT") {
        return std::string(plainTextMime);
    }
    return target;
}

std::vector<std::string> targetsOfFormat(const std::string& format)
{
    if (format == plainTextMime) {
        return { textTargets.begin(), textTargets.end() };
    }
    return { format };
}

// STRING is Latin-1 by definition.
std::string latin1ToUtf8(std::string_view latin1)
{
    std::string text;
    text.reserve(latin1.size());
    for (char c : latin1) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xc0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return text;
}

} // namespace

struct X11Pasteboard::State {
    XcbConnection connection;
    xcb_atom_t clipboardAtom = XCB_NONE;
    xcb_window_t window = XCB_NONE;
    std::uint8_t xfixesFirstEvent = 0;
    bool watching = false;
    // Changes made before this object watched are unknown, so the first write catches up.
    bool foreignChangeUnseenByQt = true;
    std::int64_t changeCount = 0;
    std::function<bool()> claimHeld;
    // When the latest owner took the selection: reads name it, so a later owner is never
    // read in its place. The current time until the first owner change is seen.
    xcb_timestamp_t ownerTime = XCB_CURRENT_TIME;
    std::unique_ptr<X11SelectionReader> reader;
    // The target names of the foreign owner of one change count, asked once.
    std::optional<std::pair<std::int64_t, std::optional<std::vector<std::string>>>> foreignTargets;
    std::unique_ptr<QSocketNotifier> notifier;
    // The last flavour read here of a foreign owner, kept for a background read of the same
    // change: the file list a policy check read is not transferred twice.
    struct LastRead {
        std::int64_t changeCount = 0;
        std::string target;
        std::string bytes;
    };
    std::optional<LastRead> lastRead;
    std::unique_ptr<X11SelectionTransfer> transfer;
    std::function<void()> observer;
    bool notificationQueued = false;

    void handleEvent(xcb_generic_event_t* event)
    {
        if ((event->response_type & 0x7f) == xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            ++changeCount;
            auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            ownerTime = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
                ? notify->selection_timestamp
                : XCB_CURRENT_TIME;
            if (!isQtWindow(notify->owner)) {
                foreignChangeUnseenByQt = true;
            }
            queueNotification();
        }
    }

    // Counts the owner changes the server has reported up to now, and tells the observer
    // (from the event loop, never inside this call) when there were any.
    void drain()
    {
        if (!watching) {
            return;
        }
        connection.sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
            handleEvent(event);
            std::free(event);
        }
    }

    void queueNotification()
    {
        if (!observer || notificationQueued || !notifier) {
            return;
        }
        notificationQueued = true;
        QMetaObject::invokeMethod(
            notifier.get(),
            [this] {
                notificationQueued = false;
                if (observer) {
                    observer();
                }
            },
            Qt::QueuedConnection);
    }

    static bool isQtWindow(xcb_window_t window)
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (window == XCB_NONE || !x11 || !x11->connection()) {
            return false;
        }
        const xcb_setup_t* setup = xcb_get_setup(x11->connection());
        return (window & ~setup->resource_id_mask) == setup->resource_id_base;
    }

    // Qt claims the selection with the time of the last X event it handled, and drops its
    // own data on a selection-clear event it has not handled yet. After another client's
    // change, both would undo our write, so Qt first handles the X events waiting for it.
    // This runs the event loop briefly (user input excluded), only after such a change.
    void letQtCatchUp()
    {
        drain();
        if (!foreignChangeUnseenByQt) {
            return;
        }
        foreignChangeUnseenByQt = false;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection()) {
            // A round trip on Qt's connection: every event sent before it is now queued there.
            xcb_connection_t* qt = x11->connection();
            std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    std::optional<xcb_window_t> owner() const
    {
        if (!connection.isOpen()) {
            return std::nullopt;
        }
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), clipboardAtom), nullptr);
        if (!reply) {
            return std::nullopt;
        }
        xcb_window_t owner = reply->owner;
        std::free(reply);
        return owner;
    }

    // Whether a window of this process's Qt connection owns the selection: Qt's windows carry
    // its connection's resource-id base.
    bool qtOwnsSelection() const
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) {
            // Qt is not on xcb (XWayland is not in use): only Qt itself can tell.
            QClipboard* board = clipboard();
            return board && board->ownsClipboard();
        }
        std::optional<xcb_window_t> current = owner();
        return current && isQtWindow(*current);
    }

    // The flavours of a foreign owner as Qt lists them, grouped by item.
    static std::vector<std::vector<Format>> foreignItems(const std::vector<std::string>& targets)
    {
        std::vector<Format> formats;
        for (const std::string& target : targets) {
            if (std::optional<Format> format = parseFormat(toQString(formatOfTarget(target)))) {
                formats.push_back(std::move(*format));
            }
        }
        // Another instance of the application that wrote several items with files: each item
        // names its own file, and the joined list, read as the first item's, would bring the
        // other items' files in a second time.
        const bool joinsFileURLs = std::ranges::any_of(formats, [](const Format& format) {
            return format.type == fileURLType
                && (format.item != 0 || format.mimeType == toQString(firstItemFileURLMime));
        });
        std::vector<std::vector<Format>> items;
        for (Format& format : formats) {
            if (joinsFileURLs && format.item == 0 && format.type == fileURLType
                && format.mimeType != toQString(firstItemFileURLMime)) {
                continue;
            }
            if (items.size() <= format.item) {
                items.resize(format.item + 1);
            }
            auto& item = items[format.item];
            if (std::ranges::find(item, format.type, &Format::type) == item.end()) {
                item.push_back(std::move(format));
            }
        }
        // A gap (an item that offered nothing) cannot be told apart from no item at all.
        std::erase_if(items, [](const std::vector<Format>& item) { return item.empty(); });
        return items;
    }

    // Whether our own write is what the clipboard holds, as the server says: Qt may not have
    // handled the loss of the selection yet and still offer our content.
    const OwnMimeData* ownContent() const
    {
        std::optional<xcb_window_t> current = owner();
        if (!current || !isQtWindow(*current)) {
            return nullptr;
        }
        return dynamic_cast<const OwnMimeData*>(currentMimeData());
    }

    // Nothing when the owner does not answer; empty when there is no owner.
    std::optional<std::vector<std::string>> ownerTargets()
    {
        drain();
        if (foreignTargets && foreignTargets->first == changeCount) {
            return foreignTargets->second;
        }
        std::optional<std::vector<std::string>> targets;
        std::optional<xcb_window_t> current = owner();
        if (current && *current == XCB_NONE) {
            targets.emplace();
        } else if (current && !isQtWindow(*current) && reader) {
            targets = reader->targets(ownerTime);
        }
        foreignTargets.emplace(changeCount, targets);
        return targets;
    }

    std::optional<std::string> readForeign(const Format& format)
    {
        if (!reader) {
            return std::nullopt;
        }
        const std::vector<std::string> targets = ownerTargets().value_or(std::vector<std::string> {});
        for (const std::string& target : targetsOfFormat(toStdString(format.mimeType))) {
            if (std::ranges::find(targets, target) == targets.end()) {
                continue;
            }
            std::optional<std::string> bytes = reader->read(target, ownerTime);
            if (bytes && target == uriListMime) {
                lastRead = LastRead { changeCount, target, *bytes };
            }
            if (bytes && target == "STRING") {
                return latin1ToUtf8(*bytes);
            }
            return bytes;
        }
        return std::nullopt;
    }

    PasteboardPendingData readForeignInBackground(const Format& format)
    {
        if (!reader) {
            return { std::optional<std::string>(), {} };
        }
        const std::vector<std::string> targets = ownerTargets().value_or(std::vector<std::string> {});
        for (const std::string& target : targetsOfFormat(toStdString(format.mimeType))) {
            if (std::ranges::find(targets, target) == targets.end()) {
                continue;
            }
            const bool latin1 = target == "STRING";
            if (lastRead && lastRead->changeCount == changeCount && lastRead->target == target) {
                auto bytes = std::make_shared<std::string>(std::move(lastRead->bytes));
                lastRead.reset();
                return { std::nullopt, [bytes, latin1]() -> std::optional<std::string> {
                            return latin1 ? latin1ToUtf8(*bytes) : std::move(*bytes);
                        } };
            }
            if (!transfer) {
                transfer = std::make_unique<X11SelectionTransfer>("CLIPBOARD");
            }
            auto pending = std::make_shared<std::future<std::optional<std::string>>>(
                transfer->read(target, ownerTime));
            return { std::nullopt, [pending, latin1]() -> std::optional<std::string> {
                        std::optional<std::string> bytes = pending->get();
                        if (bytes && latin1) {
                            return latin1ToUtf8(*bytes);
                        }
                        return bytes;
                    } };
        }
        return { std::optional<std::string>(), {} };
    }
};

X11Pasteboard::X11Pasteboard(std::function<bool()> claimHeld) : state_(std::make_unique<State>())
{
    State& state = *state_;
    state.claimHeld = claimHeld ? std::move(claimHeld) : [&state] { return state.qtOwnsSelection(); };
    if (!state.connection.isOpen()) {
        return;
    }
    xcb_connection_t* connection = state.connection.get();
    state.clipboardAtom = state.connection.atom("CLIPBOARD");
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        return;
    }
    state.xfixesFirstEvent = xfixes->first_event;
    std::free(
        xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    // A window that never maps: it receives the owner-change events, and the selections we
    // read arrive in its property.
    state.window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, state.window, state.connection.root(), 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_xfixes_select_selection_input(connection, state.window, state.clipboardAtom,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    state.connection.sync();
    state.watching = true;
    state.reader = std::make_unique<X11SelectionReader>(state.connection, state.window, state.clipboardAtom,
        [&state](xcb_generic_event_t* event) { state.handleEvent(event); });
    if (QCoreApplication::instance()) {
        state.notifier = std::make_unique<QSocketNotifier>(
            static_cast<qintptr>(xcb_get_file_descriptor(connection)), QSocketNotifier::Read);
        QObject::connect(state.notifier.get(), &QSocketNotifier::activated, [&state] { state.drain(); });
    }
}

X11Pasteboard::~X11Pasteboard() = default;

bool X11Pasteboard::watchesOwnerChanges() const
{
    return state_->watching;
}

bool X11Pasteboard::notifiesChanges() const
{
    return state_->watching && state_->notifier;
}

void X11Pasteboard::setChangeObserver(std::function<void()> observer)
{
    state_->observer = std::move(observer);
    // Events read while answering other calls never wake the notifier: look at them now.
    state_->drain();
}

bool X11Pasteboard::ownsClipboard() const
{
    return state_->qtOwnsSelection();
}

std::string X11Pasteboard::mimeTypeFor(std::string_view type)
{
    if (const base::TypeIdentifierInfo* info = base::typeIdentifierInfo(type)) {
        return std::string(info->mimeType);
    }
    if (type.starts_with(privateTypePrefix)) {
        return std::string(privateMimePrefix) + std::string(type.substr(privateTypePrefix.size()));
    }
    return std::string(type);
}

std::string X11Pasteboard::typeForMimeType(std::string_view mimeType)
{
    if (const base::TypeIdentifierInfo* info = base::typeIdentifierForMimeType(mimeType)) {
        return std::string(info->identifier);
    }
    if (mimeType.starts_with(privateMimePrefix)) {
        return std::string(privateTypePrefix) + std::string(mimeType.substr(privateMimePrefix.size()));
    }
    return std::string(mimeType);
}

std::int64_t X11Pasteboard::changeCount() const
{
    state_->drain();
    return state_->changeCount;
}

std::vector<std::string> X11Pasteboard::types() const
{
    std::vector<std::string> types;
    std::size_t count = itemCount().value_or(0);
    for (std::size_t item = 0; item < count; ++item) {
        for (std::string& type : itemTypes(item)) {
            if (std::ranges::find(types, type) == types.end()) {
                types.push_back(std::move(type));
            }
        }
    }
    return types;
}

std::optional<std::size_t> X11Pasteboard::itemCount() const
{
    if (const OwnMimeData* own = state_->ownContent()) {
        return own->content()->items.size();
    }
    std::optional<std::vector<std::string>> targets = state_->ownerTargets();
    if (!targets) {
        return std::nullopt;
    }
    if (targets->empty()) {
        return 0;
    }
    std::size_t count = State::foreignItems(*targets).size();
    // An owner that lists no target we can read did not answer.
    if (count == 0) {
        return std::nullopt;
    }
    return count;
}

std::vector<std::string> X11Pasteboard::itemTypes(std::size_t item) const
{
    std::vector<std::string> types;
    if (const OwnMimeData* own = state_->ownContent()) {
        const auto& items = own->content()->items;
        if (item < items.size()) {
            for (const OwnFlavour& flavour : items[item]) {
                types.push_back(flavour.type);
            }
        }
        return types;
    }
    std::vector<std::vector<Format>> items
        = State::foreignItems(state_->ownerTargets().value_or(std::vector<std::string> {}));
    if (item < items.size()) {
        for (Format& format : items[item]) {
            types.push_back(std::move(format.type));
        }
    }
    return types;
}

std::optional<std::string> X11Pasteboard::itemData(std::size_t item, std::string_view type) const
{
    if (const OwnMimeData* own = state_->ownContent()) {
        OwnFlavour* flavour = own->content()->find(item, type);
        return flavour ? flavour->resolve() : std::nullopt;
    }
    std::vector<std::vector<Format>> items
        = State::foreignItems(state_->ownerTargets().value_or(std::vector<std::string> {}));
    if (item >= items.size()) {
        return std::nullopt;
    }
    auto found = std::ranges::find(items[item], type, &Format::type);
    if (found == items[item].end()) {
        return std::nullopt;
    }
    return state_->readForeign(*found);
}

PasteboardPendingData X11Pasteboard::itemDataInBackground(std::size_t item, std::string_view type) const
{
    if (state_->ownContent()) {
        return { itemData(item, type), {} };
    }
    std::vector<std::vector<Format>> items
        = State::foreignItems(state_->ownerTargets().value_or(std::vector<std::string> {}));
    if (item >= items.size()) {
        return { std::optional<std::string>(), {} };
    }
    auto found = std::ranges::find(items[item], type, &Format::type);
    if (found == items[item].end()) {
        return { std::optional<std::string>(), {} };
    }
    return state_->readForeignInBackground(*found);
}

bool X11Pasteboard::readsInBackground(std::size_t item, std::string_view type) const
{
    if (!state_->reader || state_->ownContent()) {
        return false;
    }
    std::vector<std::vector<Format>> items
        = State::foreignItems(state_->ownerTargets().value_or(std::vector<std::string> {}));
    return item < items.size() && std::ranges::find(items[item], type, &Format::type) != items[item].end();
}

std::optional<std::string> X11Pasteboard::itemString(std::size_t item, std::string_view type) const
{
    std::optional<std::string> bytes = itemData(item, type);
    if (!bytes || !base::isValidUtf8(*bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool X11Pasteboard::canCarry(std::string_view type) const
{
    // Any name can become a selection target, but an empty one names nothing.
    return !type.empty();
}

std::optional<std::int64_t> X11Pasteboard::write(std::vector<PasteboardWriteItem> items)
{
    constexpr int claimAttempts = 4;
    QClipboard* board = clipboard();
    if (!board) {
        return std::nullopt;
    }
    auto content = std::make_shared<OwnContent>();
    for (PasteboardWriteItem& item : items) {
        std::vector<OwnFlavour> flavours;
        for (PasteboardFlavour& flavour : item.flavours) {
            if (!canCarry(flavour.type)
                || std::ranges::find(flavours, flavour.type, &OwnFlavour::type) != flavours.end()) {
                continue;
            }
            OwnFlavour own { flavour.type, mimeTypeFor(flavour.type), std::nullopt,
                std::move(flavour.provide) };
            if (!own.provide) {
                own.value = std::move(flavour.value);
            }
            flavours.push_back(std::move(own));
        }
        if (!flavours.empty()) {
            content->items.push_back(std::move(flavours));
        }
    }

    state_->letQtCatchUp();
    // X11 keeps a foreign owner's content when our claim fails; only our own previous content
    // is replaced inside Qt before the server answers, so that is what a refusal puts back.
    std::shared_ptr<OwnContent> previous;
    if (const auto* own = dynamic_cast<const OwnMimeData*>(currentMimeData())) {
        previous = own->content();
    }
    std::int64_t before = changeCount();
    if (content->items.empty()) {
        board->clear(QClipboard::Clipboard);
    } else {
        board->setMimeData(new OwnMimeData(content), QClipboard::Clipboard);
        // Qt claims with the last server time it has seen. Its event reader runs on a thread
        // of its own, so a busy machine can leave a foreign owner's newer time unseen for a
        // moment and the server ignores our claim as older; seeing the events and claiming
        // again then succeeds.
        for (int attempt = 1; attempt <= claimAttempts && !state_->claimHeld(); ++attempt) {
            state_->foreignChangeUnseenByQt = true;
            state_->letQtCatchUp();
            QThread::msleep(attempt * 10);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            board->setMimeData(new OwnMimeData(content), QClipboard::Clipboard);
        }
        if (!state_->claimHeld()) {
            if (previous) {
                board->setMimeData(new OwnMimeData(previous), QClipboard::Clipboard);
            }
            return std::nullopt;
        }
    }
    std::int64_t after = changeCount();
    // Without XFixes, or when the server folded our claim into the previous one, our write
    // still has to move the count.
    if (after == before) {
        ++state_->changeCount;
    }
    return state_->changeCount;
}

} // namespace quillarbor::platform
