#pragma once

#include <QObject>
#include <QRect>

#include <cstdint>

class QSocketNotifier;
struct xcb_connection_t;

namespace quillarbor::testing {

// Plays a desktop panel's XEmbed tray on the test's X server: a panel window of its own that
// owns the screen's tray selection, announces itself as the tray's manager and embeds the
// first icon that asks to dock, at a fixed place in the panel, telling the icon it is
// embedded. Events are read on the event loop. Main thread.
class XEmbedTray final : public QObject {
public:
    // `panel`: the panel's place on the screen, in pixels.
    explicit XEmbedTray(QRect panel = QRect(0, 0, 200, 28));
    ~XEmbedTray() override;
    XEmbedTray(const XEmbedTray&) = delete;
    XEmbedTray& operator=(const XEmbedTray&) = delete;

    // The tray's selection is ours.
    bool owns() const { return owns_; }
    // Whether an icon has docked and been embedded.
    bool hasIcon();
    // Where the docked icon sits on the screen, in pixels.
    QRect iconGeometry() const;

private:
    void readEvents();
    void embed(std::uint32_t icon);

    xcb_connection_t* connection_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    QRect panel_;
    std::uint32_t window_ = 0;
    std::uint32_t opcodeAtom_ = 0;
    std::uint32_t xembedAtom_ = 0;
    std::uint32_t icon_ = 0;
    bool owns_ = false;
};

} // namespace quillarbor::testing
