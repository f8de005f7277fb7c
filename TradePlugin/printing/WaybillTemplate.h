#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace trade {

// A waybill template's template.ini as the printers read it: the four item
// groups and the paper size in millimetres. A missing file reads as no items
// and size 0 × 0; a paper larger than TemplatePaper allows reads as no items,
// its size kept for the refusal.
class WaybillTemplate
{
public:
    // folder ends with a separator.
    explicit WaybillTemplate(const QString &folder);

    QList<TEMPLATE_ITEM_INFO> senderItems;
    QList<TEMPLATE_ITEM_INFO> receiverItems;
    QList<TEMPLATE_ITEM_INFO> commodityItems;
    QList<TEMPLATE_ITEM_INFO> otherItems;
    float width = 0;
    float height = 0;
    bool paperFits = true;
};

} // namespace trade
} // namespace Zentrova
