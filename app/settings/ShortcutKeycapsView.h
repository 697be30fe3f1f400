#pragma once

#include "app/model/HotKeyConfiguration.h"

#include <QWidget>

namespace quillarbor {

// A stored shortcut as a row of key caps, one cap per part of the combination as the menus
// write it (HotKeyConfiguration::displayParts). Full size in the recorder; compact where the
// Quick Panel lists its keys.
class ShortcutKeycapsView final : public QWidget {
    Q_OBJECT
public:
    ShortcutKeycapsView(HotKeyConfiguration configuration, bool compact, QWidget* parent = nullptr);

    // The caps' texts in order: the modifiers present, then the key.
    static QStringList capTexts(const HotKeyConfiguration& configuration);
    void setConfiguration(HotKeyConfiguration configuration);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont capFont() const;

    HotKeyConfiguration configuration_;
    bool compact_;
};

} // namespace quillarbor
