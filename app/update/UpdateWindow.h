#pragma once

#include "app/update/SoftwareUpdater.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace quillarbor::update {

// The update window: what a check found, the release notes as plain text, download and
// unpack progress, and errors, with the buttons the state allows. A view of the updater's
// UpdateWindowState; the buttons go back through onAction. Never modal.
class UpdateWindow final : public QWidget, public UpdateUserInterface {
    Q_OBJECT
public:
    explicit UpdateWindow(QWidget* parent = nullptr);
    ~UpdateWindow() override;

    void show(const UpdateWindowState& state) override;
    void close() override;

    // What the window shows now, for tests.
    QString title() const;
    QString notes() const;
    QString message() const;
    QStringList buttonTexts() const;
    QPushButton* button(UpdateWindowAction action) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply(const UpdateWindowState& state);
    void trigger(UpdateWindowAction action);

    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    QLabel* notesLabel_;
    QPlainTextEdit* notes_;
    QProgressBar* progress_;
    QLabel* progressText_;
    QLabel* message_;
    QPushButton* skip_;
    QPushButton* later_;
    QPushButton* install_;
    QPushButton* cancel_;
    QPushButton* installOnQuit_;
    QPushButton* relaunch_;
    QPushButton* done_;
    UpdateWindowState::Phase phase_ = UpdateWindowState::Phase::checking;
    bool closingFromUpdater_ = false;
};

} // namespace quillarbor::update
