#pragma once

#include "TradePlugin/window/OutStoragePage.h"

namespace Zentrova {
namespace trade {

// The page of "修改运单…": the checked order's new logistics company and
// waybill number. Shown as the content of BaseDialog<T>.
class WaybillChangePage : public OutStoragePage
{
    Q_OBJECT

public:
    explicit WaybillChangePage(QWidget *parent = nullptr);
};

} // namespace trade
} // namespace Zentrova
