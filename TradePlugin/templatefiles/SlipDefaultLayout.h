#pragma once

#include "TradePlugin/templatefiles/SlipFieldCatalogue.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

// Where a new slip template puts its fields: a grid of 120 by 26 pixel cells
// from (10, 10), as many columns as the paper holds but never fewer than
// three; the amounts keep to the last column, the group headings and the
// invoice lines start rows of their own.
class SlipDefaultLayout
{
    Q_DECLARE_TR_FUNCTIONS(SlipDefaultLayout)

public:
    // One record per field added to the group of record; cell is the running
    // cell number shared by all groups of one template.
    static void LayoutDefaultItems(const QString &group, const SlipFieldCatalogue::FieldList &fields,
                                   INVOICE_TEMPLATE_INFO &record, float widthMm, int &cell);
    // A template of that paper with every catalogue field shown, laid out
    // group after group; no free texts.
    static INVOICE_TEMPLATE_INFO NewTemplate(const QString &name, float widthMm, float heightMm);
    static int ColumnCount(float widthMm);

private:
    static TEMPLATE_ITEM_INFO PlaceField(const QString &key, int columns, int &cell);
    static TEMPLATE_ITEM_INFO Cell(const QString &key, int x, int row, unsigned int height);
};

} // namespace trade
} // namespace Zentrova
