#include "app/originlink/AgentsPageWindow.h"

#include "app/originlink/AgentSettingsBlocks.h"
#include "app/originlink/AgentsSettingsView.h"

#include <QTimer>
#include <QVBoxLayout>

namespace quillarbor {

AgentsPageWindow::AgentsPageWindow(AgentPagesHost& model, base::Settings& settings, StoreLookup store)
    : model_(model), settings_(settings), store_(std::move(store))
{ }

AgentsPageWindow::~AgentsPageWindow()
{
    delete window_.data();
}

void AgentsPageWindow::presentApproval(const PairingRequest&)
{
    // Later, never inside the store's own update (or its construction).
    QTimer::singleShot(0, &deferred_, [this] { show(); });
}

void AgentsPageWindow::show()
{
    PairingRequestStore* store = store_();
    if (store == nullptr) {
        return;
    }
    if (presenter_) {
        presenter_();
        return;
    }
    if (window_ == nullptr) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(localizedText("Agents"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new AgentsSettingsView(model_, *store, settings_, window);
        page->setObjectName(QStringLiteral("agentsPage"));
        layout->addWidget(page);
        window->resize(680, 640);
        window_ = window;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

AgentsSettingsView* AgentsPageWindow::page() const
{
    return window_ ? window_->findChild<AgentsSettingsView*>() : nullptr;
}

} // namespace quillarbor
