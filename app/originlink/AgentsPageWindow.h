#pragma once

#ifndef Q_MOC_RUN
#include "app/originlink/PairingRequestStore.h"

#include <functional>
#endif

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace quillarbor {

class AgentsSettingsView;

// Brings the Agents page before the user when a request of this run waits for approval, so
// the question appears even while no settings window is open. Without a presenter (the
// settings window) the page stands in a plain window of its own.
class AgentsPageWindow final : public PairingApprovalPrompt {
public:
    // The store arrives after it is built (it may ask during its own construction).
    using StoreLookup = std::function<PairingRequestStore*()>;
    AgentsPageWindow(AgentPagesHost& model, base::Settings& settings, StoreLookup store);
    ~AgentsPageWindow() override;

    void presentApproval(const PairingRequest& request) override;
    // Opens (or raises) the window with the page; nothing before the store exists.
    void show();
    // Where the page is shown instead of a window of its own (the settings window's Agents
    // page); the presenter brings it to the front.
    void setPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }
    AgentsSettingsView* page() const;

private:
    AgentPagesHost& model_;
    base::Settings& settings_;
    StoreLookup store_;
    std::function<void()> presenter_;
    QPointer<QWidget> window_;
    // Owns the deferred show, so it never runs after this object is gone.
    QObject deferred_;
};

} // namespace quillarbor
