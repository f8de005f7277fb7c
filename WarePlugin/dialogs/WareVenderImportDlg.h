#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QFrame>

namespace Zentrova {
namespace ware {

// The back-office import's page inside BaseDialog<WareVenderImportDlg>, for
// now without the import itself: it reads no workbook and stores nothing.
class WareVenderImportDlg : public QFrame
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit WareVenderImportDlg(QWidget *parent = nullptr);

signals:
    // Each goods item stored: the item (the receiver's from then on), its
    // status and seller categories before.
    void OneWareImportFinished(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before,
                               QString shopCategorysBefore);
};

} // namespace ware
} // namespace Zentrova
