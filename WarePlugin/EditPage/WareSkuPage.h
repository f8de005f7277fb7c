#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/EditPage/WareEditInterface.h"

#include <QList>

namespace Zentrova {
namespace ware {

class WareBasisInfo;

// The editor's page "销售属性". For now it keeps the item and leaves its SKUs
// as they were stored.
class WareSkuPage : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareSkuPage(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity) override;

    // The basic page whose stock the SKUs keep up to date.
    void SetBasisInfoPage(WareBasisInfo *page) { m_basis = page; }
    // The category the merchant chose on the basic page.
    void ChangeCategory(qint64 cid);

signals:
    void ColorAttributeChangedSignal(QList<SKU_ATT_VALUE_TYPE> colorValue, bool isInit);

private:
    entity::WareDataEntity *m_ware = nullptr;
    WareBasisInfo *m_basis = nullptr;
};

} // namespace ware
} // namespace Zentrova
