/*
 * Sets the inherited page up for changing a waybill: its own title, then AskForOneWaybill.
 */
#include "TradePlugin/window/WaybillChangePage.h"

namespace Zentrova {
namespace trade {

WaybillChangePage::WaybillChangePage(QWidget *parent)
    : OutStoragePage(parent)
{
    setWindowTitle(tr("修改运单"));
    AskForOneWaybill();
}

} // namespace trade
} // namespace Zentrova
