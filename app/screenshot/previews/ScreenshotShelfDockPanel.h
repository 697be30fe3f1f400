#pragma once

#include <QObject>
#include <QPointF>
#include <QWidget>

#include <functional>

namespace quillarbor {

// The edge dock's window: override-redirect like the shelf's, so the window manager neither
// frames nor moves it and it stays on every desktop; it never takes the keyboard.
class ScreenshotShelfDockPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfDockPanel(bool translucent);
};

// The dock panel's content: it takes every press of the dock, so the view drawn inside never
// sees one. Positions are Qt's global coordinates.
class ScreenshotShelfDockRoot final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfDockRoot(QWidget* parent = nullptr);

    std::function<void(bool inside)> onHover;
    std::function<void(QPointF global)> onMouseDown;
    std::function<void(QPointF global)> onMouseDragged;
    std::function<void()> onMouseUp;
    std::function<void(QPoint global)> onMenu;
    std::function<void()> onLanguageChange;

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// What the dock's menu items run; the menu owns it, so it lives as long as the menu shows.
class ScreenshotShelfDockMenuTarget final : public QObject {
    Q_OBJECT
public:
    ScreenshotShelfDockMenuTarget(
        std::function<void()> openAction, std::function<void()> closeAction, QObject* parent);

public Q_SLOTS:
    void open();
    void close();

private:
    std::function<void()> openAction_;
    std::function<void()> closeAction_;
};

} // namespace quillarbor
