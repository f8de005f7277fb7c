#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace database {

// The order database's tables and their upgrades to version "2.2". An
// upgrade adds the columns a file lacks, step by step; the version is
// written only when every due step succeeded, so a file that failed is
// upgraded again at the next start.
class TradeSchema
{
public:
    explicit TradeSchema(const QSqlDatabase &db);

    static QString CurrentVersion();
    static QString UserDataCreateSql();

    // CONFIG and the six order tables (each created when missing, all or
    // none), the order_id indexes of older files, then the upgrade of a file
    // that had tables or the version of a new one.
    bool InitTables();

private:
    struct Column
    {
        const char *table;
        const char *name;
        const char *type;
    };
    struct Step
    {
        float below;
        QList<Column> columns;
    };

    static QList<Step> Steps();
    bool CreateMissingTables(bool &existed);
    bool Upgrade();
    // Adds the step's columns a table lacks; false at the first refused one.
    bool RunStep(const Step &step);
    bool HasColumn(const QString &table, const QString &column);

    QSqlDatabase m_db;
};

} // namespace database
} // namespace Zentrova
