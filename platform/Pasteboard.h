#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {

// One flavour of an item to write: a text or bytes under a type identifier. The bytes of a
// lazy flavour come from `provide` the first time a reader asks for them; a provider that
// returns nothing makes the flavour unreadable, not the item.
struct PasteboardFlavour {
    enum class Form { text, data };

    std::string type;
    Form form = Form::data;
    std::string value;
    std::function<std::optional<std::string>()> provide;

    static PasteboardFlavour text(std::string type, std::string value)
    {
        return { std::move(type), Form::text, std::move(value), {} };
    }
    static PasteboardFlavour data(std::string type, std::string bytes)
    {
        return { std::move(type), Form::data, std::move(bytes), {} };
    }
    static PasteboardFlavour lazy(std::string type, std::function<std::optional<std::string>()> provide)
    {
        return { std::move(type), Form::data, {}, std::move(provide) };
    }
};

// A flavour's bytes as itemData() gives them: read already, or still on their way from the
// program that offers them. `wait` may run on any thread, once, and returns when the transfer
// has ended.
struct PasteboardPendingData {
    std::optional<std::optional<std::string>> ready;
    std::function<std::optional<std::string>()> wait;
};

struct PasteboardWriteItem {
    std::vector<PasteboardFlavour> flavours;
};

// The system clipboard as the capture and writing code sees it: a change count that moves
// with every change of owner or content, and items, each offering flavours named by type
// identifier ("public.png"). Backends map type identifiers to their own names (MIME types on
// X11) in one table; a type without a mapping travels under its own name. Every call is
// made on the main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual std::int64_t changeCount() const = 0;

    // Whether the backend tells of changes as they happen. Without it, changes are only found
    // by reading the change count.
    virtual bool notifiesChanges() const { return false; }
    // Called on the main thread, never inside a call of the caller, soon after the change
    // count moved; an empty function stops it. A backend that does not notify ignores it.
    virtual void setChangeObserver(std::function<void()> observer) { (void)observer; }

    // The types of the pasteboard as a whole: those of every item, first appearance first.
    virtual std::vector<std::string> types() const = 0;
    // Nothing when the item list cannot be had at all (no owner answers); an empty
    // pasteboard has zero items.
    virtual std::optional<std::size_t> itemCount() const = 0;
    // Empty for an index past the end.
    virtual std::vector<std::string> itemTypes(std::size_t item) const = 0;
    // The flavour as text: nothing when the item lacks the type or its bytes are not UTF-8.
    virtual std::optional<std::string> itemString(std::size_t item, std::string_view type) const = 0;
    virtual std::optional<std::string> itemData(std::size_t item, std::string_view type) const = 0;
    // Starts reading the flavour and, where the backend transfers off the main thread, returns
    // without waiting for it, so a copy of hundreds of megabytes never holds up the main
    // thread. The bytes are those of the change current at this call, or nothing once another
    // change has replaced it. The default reads them now.
    virtual PasteboardPendingData itemDataInBackground(std::size_t item, std::string_view type) const
    {
        return { itemData(item, type), {} };
    }
    // Whether the item offers the flavour and itemDataInBackground() would transfer it off the
    // main thread: reading it here would wait for the whole transfer.
    virtual bool readsInBackground(std::size_t item, std::string_view type) const
    {
        (void)item;
        (void)type;
        return false;
    }

    // The value of the first item that lists the type.
    std::optional<std::string> string(std::string_view type) const;
    std::optional<std::string> data(std::string_view type) const;

    // Whether an item to write may carry the type; a refused type is left out of the item.
    virtual bool canCarry(std::string_view type) const = 0;

    // Replaces the whole content with the items in one step and returns the change count
    // after it. Nothing when the system refuses the write; the previous content is then
    // still in place (a backend that had to clear first puts it back), so the user's
    // clipboard is never lost to a failed copy.
    virtual std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> items) = 0;
};

} // namespace quillarbor::platform
