/*
 * Sets up the inherited text page for the packing list, with one constant as both the typing limit
 * and the limit given to ApplyInput, so the two can't drift apart.
 */
#include "WarePlugin/BatchEditerUi/PackListingBatchEditPage.h"

#include <QGroupBox>

namespace Zentrova {
namespace ware {

namespace {

const int kPackListingMaxLength = 100;

} // namespace

PackListingBatchEditPage::PackListingBatchEditPage(QWidget *parent)
    : AdBatchEditPage(parent)
{
    setObjectName(QStringLiteral("PackListingBatchEditPage"));
    m_pGroupBox->setTitle(tr("将选中商品的包装清单设置为："));
    SetInputMaxLength(kPackListingMaxLength);
}

QVariant PackListingBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    return ApplyInput(oldValue, kPackListingMaxLength);
}

} // namespace ware
} // namespace Zentrova
