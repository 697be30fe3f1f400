#include "app/screenshot/workspace/ScreenshotAlerts.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/WindowPresentation.h"
#include "platform/TaskbarHints.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace quillarbor {

ScreenshotAlerts::ScreenshotAlerts(Services services) : services_(std::move(services))
{
    if (!services_.alert) {
        services_.alert = [this](const QString& title, const QString& text) { show(title, text); };
    }
}

void ScreenshotAlerts::present(const QString& message)
{
    // Only a real change is published.
    if (error_ != message) {
        error_ = message;
        if (services_.errorChanged) {
            services_.errorChanged();
        }
    }
    services_.alert(localizedText("Screenshot"), message);
}

QWidget* ScreenshotAlerts::window() const
{
    QWidget* active = QApplication::activeWindow();
    const bool here = !services_.onActiveDesktop || (active && services_.onActiveDesktop(*active));
    return active && active->isVisible() && here ? active : nullptr;
}

void ScreenshotAlerts::show(const QString& title, const QString& text)
{
    QWidget* over = window();
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, over);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (over) {
        box->setWindowModality(Qt::WindowModal);
        box->open();
        return;
    }
    // On its own it holds the whole application until answered, so it shows on every desktop:
    // a switch of desktop never leaves the user without the window that waits for them.
    if (services_.desktops) {
        services_.desktops->setSticky(box->winId(), true, false);
    }
    box->open();
    WindowPresentation::instance().present(box);
}

} // namespace quillarbor
