#include "TradePlugin/window/SenderManageWidget.h"

#include "TradePlugin/window/SenderRegionsPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

SenderManageWidget::SenderManageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SenderManageWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("发件地址"), this));
    layout->addWidget(new SenderRegionsPage(this));
    layout->addStretch();
}

void SenderManageWidget::LoadSenderInfo() {}

} // namespace trade
} // namespace Zentrova
