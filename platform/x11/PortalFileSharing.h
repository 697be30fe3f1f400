#pragma once

#include "platform/FileSharing.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

namespace quillarbor::platform {

// File sharing through the desktop portal (org.freedesktop.portal.OpenURI.OpenFile with its
// chooser, org.freedesktop.portal.Email.ComposeEmail), which gets the file as an open
// descriptor and so works for sandboxed applications too. Where no portal answers, the
// freedesktop.org utilities do the same: `xdg-open FILE` and `xdg-email --attach FILE`, found
// on PATH and started detached.
class PortalFileSharing final : public FileSharing {
public:
    explicit PortalFileSharing(QDBusConnection bus = QDBusConnection::sessionBus());

    void openWith(const std::filesystem::path& file, Done done) override;
    void composeEmail(const std::filesystem::path& attachment, Done done) override;

    static constexpr const char* portalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";

private:
    void callPortal(const QString& interface, const QString& method, const std::filesystem::path& file,
        QStringList fallback, Done done);

    QDBusConnection bus_;
};

} // namespace quillarbor::platform
