/*
 * Sets up the inherited text page for the after-sales service, with one constant limiting both
 * what can be typed and what ApplyInput is given.
 */
#include "WarePlugin/BatchEditerUi/ServiceBatchEditPage.h"

#include <QGroupBox>

namespace Zentrova {
namespace ware {

namespace {

const int kServiceMaxLength = 100;

} // namespace

ServiceBatchEditPage::ServiceBatchEditPage(QWidget *parent)
    : AdBatchEditPage(parent)
{
    setObjectName(QStringLiteral("ServiceBatchEditPage"));
    m_pGroupBox->setTitle(tr("将选中商品的售后服务设置为："));
    SetInputMaxLength(kServiceMaxLength);
}

QVariant ServiceBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    return ApplyInput(oldValue, kServiceMaxLength);
}

} // namespace ware
} // namespace Zentrova
