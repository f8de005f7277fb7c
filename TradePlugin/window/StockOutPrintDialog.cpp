#include "TradePlugin/window/StockOutPrintDialog.h"

#include "TradePlugin/core/UserInfo.h"

namespace Zentrova {
namespace trade {

StockOutPrintDialog::StockOutPrintDialog(QWidget *parent)
    : StockOutDialog(parent)
{
    setObjectName(QStringLiteral("StockOutPrintDialog"));
    setWindowTitle(UserInfo::Instance()->GetUserType() == 911 ? tr("境内发货并打印") : tr("订单出库并打印"));
}

} // namespace trade
} // namespace Zentrova
