#include "app/quickpanel/QuickPanelShortcutHints.h"

#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/model/HotKeyConfiguration.h"
#include "app/quickpanel/QuickPanelBarStyle.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelView.h"

#include <QPainter>

#include <algorithm>

namespace quillarbor {

QuickPanelShortcutHints::QuickPanelShortcutHints(QuickPanelView& view, QWidget* parent)
    : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("QuickPanelShortcutHints"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void QuickPanelShortcutHints::refresh()
{
    hints_ = hints();
    idealWidth_ = 0;
    for (const Hint& hint : hints_) {
        idealWidth_ += hintWidth(hint) + QuickPanelBarStyle::spacing;
    }
    idealWidth_ = std::max(0, idealWidth_ - QuickPanelBarStyle::spacing);
}

void QuickPanelShortcutHints::paintEvent(QPaintEvent*)
{
    const QuickPanelBarStyle style = QuickPanelBarStyle::current();
    QPainter painter(this);
    painter.setOpacity(QuickPanelBarStyle::contentOpacity(*this));
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    const QFontMetrics metrics(font());
    for (const Hint& hint : hints_) {
        for (const QString& cap : hint.caps) {
            const int w = std::max(18, metrics.horizontalAdvance(cap) + 10);
            const QRectF box(x, (height() - 18) / 2.0, w, 18);
            // The pen reaches half a pixel outside the box; the layer keeps the box's
            // offset within its pixel.
            const QRect bounds(x - 1, height() / 2 - 10, w + 2, 21);
            paintShapeLayer(painter,
                QStringLiteral("keycap/%1/%2").arg(style.key()).arg(box.top() - bounds.top()), bounds,
                [box, style](QPainter& shape) {
                    shape.setPen(QPen(style.capsuleStroke(), 1));
                    shape.setBrush(style.capsuleFill());
                    shape.drawRoundedRect(box, 4, 4);
                });
            painter.setPen(style.secondaryText());
            painter.drawText(box, Qt::AlignCenter, cap);
            x += w + 2;
        }
        x += 3;
        painter.setPen(style.secondaryText());
        const int tw = metrics.horizontalAdvance(hint.title);
        painter.drawText(QRectF(x, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, hint.title);
        x += tw + QuickPanelBarStyle::spacing;
    }
}

std::vector<QuickPanelShortcutHints::Hint> QuickPanelShortcutHints::hints() const
{
    std::vector<Hint> result;
    const std::pair<ShortcutAction, const char*> slots[] = { { ShortcutAction::paste, localizable("Paste") },
        { ShortcutAction::copyOnly, localizable("Copy") },
        { ShortcutAction::preview, localizable("Preview") } };
    for (const auto& [action, name] : slots) {
        const HotKeyConfiguration configuration = HotKeyConfiguration::load(view_.model().settings(), action);
        Hint hint;
        for (const std::string& part : configuration.displayParts()) {
            hint.caps << QString::fromStdString(part);
        }
        hint.title = QString::fromStdString(localized(name));
        result.push_back(hint);
    }
    return result;
}

int QuickPanelShortcutHints::hintWidth(const Hint& hint) const
{
    const QFontMetrics metrics(font());
    int w = 0;
    for (const QString& cap : hint.caps) {
        w += std::max(18, metrics.horizontalAdvance(cap) + 10) + 2;
    }
    return w + 3 + metrics.horizontalAdvance(hint.title);
}

} // namespace quillarbor
