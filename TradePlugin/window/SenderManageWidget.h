#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The sender address book page, for now: the sender address's four region
// pickers.
class SenderManageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SenderManageWidget(QWidget *parent = nullptr);

    // Nothing is kept yet: the pickers keep their lists.
    void LoadSenderInfo();

signals:
    void SenderInfoChanged();
};

} // namespace trade
} // namespace Zentrova
