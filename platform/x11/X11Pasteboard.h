#pragma once

#include "platform/Pasteboard.h"

#include <functional>
#include <memory>

namespace quillarbor::platform {

// The CLIPBOARD selection through Qt's clipboard. The change count moves with every change
// of selection owner the X server reports (XFixes), our own writes included. X11 offers one
// item; the application's extra items travel under private MIME types that only it reads
// back as items. The one "text/uri-list" target lists the file URLs of all items, so that
// other programs paste every copied file. Needs a QGuiApplication on the xcb platform.
//
// Another owner's flavours are read over our own connection at once, naming the time that
// owner took the selection (an owner that is gone by then gives nothing rather than its
// successor's content); an owner that never answers is given up after 2 s. Read in the
// background, they come over a second connection on a thread of its own, started at once. Our own content is
// read from Qt, without a round trip to ourselves. A write right after
// another client changed the clipboard first lets Qt handle its waiting X events (the event
// loop runs briefly, user input excluded); otherwise Qt would claim the clipboard with a stale
// time and the server would ignore the claim.
class X11Pasteboard final : public Pasteboard {
public:
    // `claimHeld` answers, right after a write, whether our window owns the selection; the
    // default asks the X server. Tests replace it to play a server that refuses the claim.
    explicit X11Pasteboard(std::function<bool()> claimHeld = {});
    ~X11Pasteboard() override;
    X11Pasteboard(const X11Pasteboard&) = delete;
    X11Pasteboard& operator=(const X11Pasteboard&) = delete;

    // False when no X display or no XFixes extension was found: the change count then never
    // moves by itself.
    bool watchesOwnerChanges() const;
    // Owner changes are told as they come, from the event loop.
    bool notifiesChanges() const override;
    void setChangeObserver(std::function<void()> observer) override;
    // Whether a window of this process owns the selection now, as the X server says.
    bool ownsClipboard() const;

    std::int64_t changeCount() const override;
    std::vector<std::string> types() const override;
    std::optional<std::size_t> itemCount() const override;
    std::vector<std::string> itemTypes(std::size_t item) const override;
    std::optional<std::string> itemString(std::size_t item, std::string_view type) const override;
    std::optional<std::string> itemData(std::size_t item, std::string_view type) const override;
    // Another owner's flavour comes over a connection and thread of their own, started now.
    PasteboardPendingData itemDataInBackground(std::size_t item, std::string_view type) const override;
    bool readsInBackground(std::size_t item, std::string_view type) const override;
    bool canCarry(std::string_view type) const override;
    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> items) override;

    // The MIME type a type identifier travels under, and back.
    static std::string mimeTypeFor(std::string_view type);
    static std::string typeForMimeType(std::string_view mimeType);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillarbor::platform
