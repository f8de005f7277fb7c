#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/EditPage/WareEditInterface.h"

#include <QList>

namespace Zentrova {
namespace ware {

// The editor's page "主图管理". For now it keeps the item and its pictures as
// they were stored; the pictures of a copied item (new, state 3) are copied
// to files of the copy's own when it is saved.
class WareImgsPage : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareImgsPage(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;

    // Set by the window right after SetWareData: true for a copy with pictures.
    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    void SetSkuColors(QList<SKU_ATT_VALUE_TYPE> colors, bool isInit);
    void SetLogoPath(const QString &path);

private:
    bool CopyNewImages(QStringList &errors);

    entity::WareDataEntity *m_ware = nullptr;
    bool m_modified = false;
};

} // namespace ware
} // namespace Zentrova
