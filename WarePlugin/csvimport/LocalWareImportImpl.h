#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>

#include <functional>

namespace Zentrova {
namespace ware {

namespace database {
class WareDbInterface;
}

// The base of the kinds that store every record as a new goods item in the
// local store (platform and assistant goods CSV). Its record loop writes in
// batches: one transaction per kBatchRecords stored items, each item in a
// savepoint of its own, because a commit per item made a full import take
// minutes. The goods list hears of an item only once its batch committed.
class LocalWareImportImpl : public WareCSVImportImpl
{
    Q_OBJECT

public:
    static constexpr int kBatchRecords = 500;

    explicit LocalWareImportImpl(QObject *parent = nullptr);
    ~LocalWareImportImpl() override;

    bool Import() override;
    // Whether the kind takes value, trimmed and perhaps rewritten, for the
    // column titled title; error says why not.
    virtual bool CheckFieldValue(const QString &title, QString &value, QString &error) const = 0;

protected:
    using ColumnPairs = QList<QPair<const char *, const char *>>;
    using ColumnStore = std::function<void(const QString &title, const QString &value)>;

    // The kind's new goods item from one record's fields; null, with error
    // set, when nothing of the record can be stored.
    virtual entity::WareDataEntity *MakeWare(const QStringList &fields, QString &error) = 0;
    // The name the usage statistics count the kind's imports under.
    virtual QString DotLogName() const = 0;
    // Rewinds and passes the title rows; false when the import can't start.
    virtual bool SkipHeaderRows();
    bool ImportRecord(const QStringList &fields, QString &error) override;

    // A new local item of the record's values: client_id, properties,
    // status 2014 and the server's time as created and modified.
    static entity::WareDataEntity *NewLocalWare(const QVariantMap &record);
    // The folder beside the CSV file that holds its pictures: its path
    // without the last extension, with a separator; empty without one.
    QString PictureFolder() const;
    // The kind's column titles and the goods properties they fill.
    void MapFields(const ColumnPairs &columns);
    // Every column that both the record and the titles hold goes, trimmed and
    // checked, to store; a refused one is logged with refusedLine (its reason
    // as %1, the record's number as %2).
    void StoreCheckedColumns(const QStringList &fields, const QString &refusedLine, const ColumnStore &store);

private:
    struct PendingWare
    {
        qint64 record;
        entity::WareDataEntity *ware;
    };

    bool StoreInBatch(entity::WareDataEntity *ware);
    // Commits the open batch and hands its items on; a failed commit undoes
    // them and fails their records. False then.
    bool CommitBatch(CSVImportLogTracert &log);
    void DropPending();

    QSharedPointer<database::WareDbInterface> m_db;
    QList<PendingWare> m_pending;
    bool m_inTransaction = false;
};

} // namespace ware
} // namespace Zentrova
