#pragma once

#include "app/model/SystemPermission.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillarbor {

// The settings row of one permission: title and explanation leading; "Authorized" with a
// check mark, or a "Grant Access" button that opens the guide, trailing. Refreshed when shown,
// when the application is activated and when a permission change is announced.
class SystemPermissionRow final : public QWidget {
    Q_OBJECT
public:
    explicit SystemPermissionRow(SystemPermission permission, QWidget* parent = nullptr);
    bool granted() const { return granted_; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    SystemPermission permission_;
    bool granted_ = false;
    QLabel* title_;
    QLabel* explanation_;
    QLabel* note_;
    QLabel* authorized_;
    QPushButton* grant_;
};

} // namespace quillarbor
