#include "app/screenshot/previews/ScreenshotShelfCountdowns.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotPreviewLifetime.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <utility>

namespace quillarbor {

ScreenshotShelfCountdowns::ScreenshotShelfCountdowns(ScreenshotShelfCountdownsEnvironment environment)
    : environment_(std::move(environment))
{ }

ScreenshotShelfCountdowns::~ScreenshotShelfCountdowns()
{
    if (bar_) {
        bar_->action = nullptr;
        bar_->closeAll = nullptr;
    }
}

void ScreenshotShelfCountdowns::show(
    const std::vector<ScreenshotShelfTile*>& tiles, const ScreenshotPreviewLifetime& lifetime)
{
    for (ScreenshotShelfTile* tile : tiles) {
        std::optional<std::int64_t> shown;
        if (!lifetime.browsing) {
            if (auto found = lifetime.countdowns.find(tile->shelfID()); found != lifetime.countdowns.end()) {
                shown = found->second;
            }
        }
        tile->shelfCountdown().setSeconds(shown); // unchanged values notify nobody
        if (!shown && !tile->shelfContent().accessibleName().isEmpty()) {
            tile->shelfContent().setAccessibleName(QString());
        }
    }
    if (barState_.seconds != lifetime.groupCountdown) {
        ScreenshotShelfBarState next = barState_;
        next.seconds = lifetime.groupCountdown;
        setBarState(next);
    }
}

void ScreenshotShelfCountdowns::showBar(std::int64_t count, bool collapsed, bool isTop)
{
    ScreenshotShelfBarState next = barState_;
    next.count = count;
    next.collapsed = collapsed;
    next.isTop = isTop;
    ensureBar();
    if (next != barState_) {
        setBarState(next);
    }
}

void ScreenshotShelfCountdowns::remember(const ScreenshotPreviewLifetime& lifetime)
{
    shownBefore_ = lifetime.countdowns;
    groupShownBefore_ = lifetime.groupCountdown.has_value();
}

void ScreenshotShelfCountdowns::announce(
    const std::vector<ScreenshotShelfTile*>& tiles, const ScreenshotPreviewLifetime& lifetime)
{
    // Qt cannot ask a screen reader to announce a text: the countdown's name carries it, and
    // naming it sends the one name change a reader speaks.
    const QString announcement = localizedText("Preview will hide in 10 seconds");
    bool appeared = !groupShownBefore_ && lifetime.groupCountdown.has_value();
    if (appeared && bar_) {
        bar_->setAccessibleName(bar_->accessibleName() + QStringLiteral(", ") + announcement);
    }
    for (const auto& [id, seconds] : lifetime.countdowns) {
        if (shownBefore_.contains(id)) {
            continue;
        }
        appeared = true;
        for (ScreenshotShelfTile* tile : tiles) {
            if (tile->shelfID() == id) {
                tile->shelfContent().setAccessibleName(announcement);
                break;
            }
        }
    }
    if (appeared && environment_.onAnnounced) {
        environment_.onAnnounced(announcement);
    }
}

void ScreenshotShelfCountdowns::ensureBar()
{
    if (bar_) {
        return;
    }
    ScreenshotShelfRoot* root = environment_.root;
    bar_ = new ScreenshotShelfBar(root);
    bar_->action = [this] {
        if (environment_.onToggle) {
            environment_.onToggle();
        }
    };
    bar_->closeAll = [this] {
        if (environment_.onCloseAll) {
            environment_.onCloseAll();
        }
    };
    root->bar = bar_;
    bar_->show();
    root->layoutChildren();
}

void ScreenshotShelfCountdowns::setBarState(const ScreenshotShelfBarState& state)
{
    barState_ = state;
    if (bar_) {
        bar_->setState(barState_);
    }
    if (environment_.onBarChanged) {
        environment_.onBarChanged();
    }
}

} // namespace quillarbor
