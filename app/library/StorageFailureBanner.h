#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace quillarbor {

class AppModel;

// The library's banner while copies are not being recorded: a warning symbol, "Copies are not
// being recorded" and why, in a tinted box across the top of the window, with the failure as
// the system described it in its tool tip. It follows the model: shown while the model holds
// a storage failure, gone once a copy is stored again. Takes no focus and no clicks.
class StorageFailureBanner final : public QWidget {
    Q_OBJECT
public:
    explicit StorageFailureBanner(AppModel& model, QWidget* parent = nullptr);

    // The title and the reason on two lines while shown; empty while hidden.
    QString text() const;
    // Sets the texts again in the in-app language of the moment.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    AppModel& model_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* reason_;
};

} // namespace quillarbor
