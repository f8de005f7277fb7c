#include "WarePlugin/EditPage/WareSkuPage.h"

namespace Zentrova {
namespace ware {

WareSkuPage::WareSkuPage(QWidget *parent)
    : WareEditInterface(parent)
{
    setObjectName(QStringLiteral("WareSkuPage"));
}

bool WareSkuPage::SetWareData(entity::WareDataEntity *entity)
{
    m_ware = entity;
    return m_ware != nullptr;
}

bool WareSkuPage::SaveWareData(QStringList &errors)
{
    Q_UNUSED(errors)
    return m_ware != nullptr;
}

bool WareSkuPage::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    Q_UNUSED(errors)
    return entity != nullptr;
}

void WareSkuPage::ChangeCategory(qint64 cid)
{
    Q_UNUSED(cid)
}

} // namespace ware
} // namespace Zentrova
