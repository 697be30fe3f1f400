#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

namespace quillarbor {

class QuickPanelView;

// "Paste", "Copy" and "Preview" in the Quick Panel's bottom bar, with their keys as key caps.
class QuickPanelShortcutHints final : public QWidget {
public:
    QuickPanelShortcutHints(QuickPanelView& view, QWidget* parent);

    // Reads the keys again; drawer frames lay the bar out and paint it without reading settings.
    void refresh();
    int idealWidth() const { return idealWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Hint {
        QStringList caps;
        QString title;
    };

    std::vector<Hint> hints() const;
    int hintWidth(const Hint& hint) const;

    QuickPanelView& view_;
    std::vector<Hint> hints_;
    int idealWidth_ = 0;
};

} // namespace quillarbor
