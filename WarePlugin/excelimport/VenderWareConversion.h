#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/VenderRowFields.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

namespace Zentrova {
namespace ware {

namespace database {
class WareDbInterface;
}

// Turns the mapped columns of a back-office workbook into new local goods
// items, one per distinct text of the identifying column (its rows become
// the item's SKUs when there are several), and stores them. The caller steps
// through the items, so a page can show progress and stop between two.
// Saves run in transactions of kBatchWares, each item in its own savepoint
// (a commit per item made large workbooks crawl); an item is announced only
// once its batch is committed, and never when it was not stored.
class VenderWareConversion : public QObject
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;
    static constexpr int kBatchWares = 500;

    VenderWareConversion(const QList<VenderColumn> &columns, int identifyColumn, qint64 cid, QObject *parent = nullptr);
    // Commits what was stored so far.
    ~VenderWareConversion() override;

    int WareCount() const { return m_groups.size(); }
    bool HasNext() const { return m_next != m_groups.constEnd(); }
    // Builds and stores the item of the next identifying text.
    void ConvertNext();
    // Commits the open batch; what is left is neither stored nor announced.
    void Finish();
    int FailedCount() const { return m_failed; }

    // A new local item: no marketplace id, status 2014, the server's time.
    static void InitImportedWare(WareDataEntity *ware);
    // A SKU of the row's attributes, price, stock and outer id, with ware's
    // client id and time, appended to ware or replacing its SKU of the same
    // attributes.
    static void AddSkuFromRow(const VenderRowFields &fields, int row, WareDataEntity *ware);

signals:
    // A stored item (the receiver's from then on), -1 as it is new, and its
    // own seller categories.
    void OneWareImportFinished(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before,
                               QString shopCategorysBefore);

private:
    WareDataEntity *BuildWare(const QList<int> &rows) const;
    bool Store(WareDataEntity *ware);
    void CommitBatch();
    void DropPending();

    const VenderRowFields m_fields;
    const qint64 m_cid;
    // Rows of each identifying text, in row order; the map keeps the texts sorted.
    QMap<QString, QList<int>> m_groups;
    QMap<QString, QList<int>>::const_iterator m_next;
    QSharedPointer<database::WareDbInterface> m_db;
    QList<WareDataEntity *> m_pending;
    bool m_inTransaction = false;
    int m_failed = 0;
};

} // namespace ware
} // namespace Zentrova
