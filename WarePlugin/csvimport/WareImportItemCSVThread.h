#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvimport/WareImportCSVThread.h"

namespace Zentrova {
namespace ware {

// Runs the imports whose goods are stored in the local goods database
// (platform and Taobao goods CSV), handing each stored record to the dialog.
class WareImportItemCSVThread : public WareImportCSVThread
{
    Q_OBJECT

public:
    explicit WareImportItemCSVThread(QObject *parent = nullptr);

signals:
    // The receiver owns the record.
    void OneWareImportFinishedSignal(entity::WareDataEntity *pWareData,
                                     entity::WareDataEntity::ENUM_WARE_STATUS src = entity::WareDataEntity::WARE_LOCAL,
                                     const QString &strSrcSellerCats = QString());
    void CurrentImportWareSignal(int curValue);

protected:
    bool IsKindOfThread(int kind) const override;
    QString KindWord() const override;
    void ConnectImporter() override;
};

} // namespace ware
} // namespace Zentrova
