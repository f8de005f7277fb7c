// A platform goods CSV of 30 000 records (two SKUs, a shop category and a
// description of 2 000 characters each, no pictures) imported into a fresh
// goods database through the quick import's thread, every stored item
// delivered to this thread. The reference reads the same file with WareCSV
// and writes its fields with prepared INSERTs into ware_data and ware_sku in
// one transaction. Prints the time ratio and records per second.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "WarePlugin/csvimport/WareImportItemCSVThread.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

using namespace Zentrova;

namespace {

const int kRecords = 30000;
const QStringList kTitles{QStringLiteral("商品名称"), QStringLiteral("货号"),    QStringLiteral("岚港价"),
                          QStringLiteral("市场价"),   QStringLiteral("库存"),    QStringLiteral("毛重"),
                          QStringLiteral("店内分类"), QStringLiteral("sku信息"), QStringLiteral("商品描述")};

test::WareDbEnv *g_env = nullptr;
QString g_csvPath;

QStringList Record(int i)
{
    const QString number = QStringLiteral("QI-%1").arg(i);
    QString description = QStringLiteral("<p>橙岭保温杯，容量500ml，适合办公、旅行 %1</p>").arg(i);
    while (description.size() < 2000)
        description += description;
    description.truncate(2000);
    return {QStringLiteral("导入的保温杯 %1").arg(i),
            number,
            QStringLiteral("59.00"),
            QStringLiteral("99.00"),
            QStringLiteral("20"),
            QStringLiteral("0.45"),
            QStringLiteral("上装/T恤"),
            QStringLiteral("1001:2001|59.00|%1-S|10;1001:2002|61.00|%1-M|10").arg(number),
            description};
}

bool WriteCsv(const QString &path)
{
    ware::WareCSV csv;
    csv.SetFileName(path);
    if (!csv.Open(QIODevice::WriteOnly) || !csv.WriteRecord(kTitles))
        return false;
    for (int i = 1; i <= kRecords; ++i) {
        if (!csv.WriteLineEnd() || !csv.WriteRecord(Record(i)))
            return false;
    }
    return csv.WriteLineEnd();
}

// A fresh goods database with the shop category the records name.
bool FreshWareDb()
{
    g_env->UseNewUser();
    return ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables()
           && test::CategoryFixture::WriteSellerCats({{1, 0, "上装", 1, true}, {3, 1, "T恤", 1, false}})
           && ware::CatsLoader::Instance()->ReloadSellerCats();
}

bool ImportOurs()
{
    int delivered = 0;
    ware::WareImportItemCSVThread thread;
    thread.SetImportType(ware::CSV_IMPORT_ITEMS);
    QObject::connect(&thread, &ware::WareImportItemCSVThread::OneWareImportFinishedSignal,
                     [&delivered](ware::entity::WareDataEntity *ware) {
                         ++delivered;
                         delete ware;
                     });
    QEventLoop loop;
    QObject::connect(&thread, &ware::WareImportItemCSVThread::ImportCSVStopSignal, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QString error;
    // The count stops at the import's limit, one record short of this file.
    if (!thread.SetFileName(g_csvPath, error) || !thread.CheckHeader(error) || thread.GetRecordCount() <= 0)
        return false;
    thread.StartImport();
    loop.exec();
    thread.wait();
    QCoreApplication::processEvents();
    return delivered == kRecords;
}

// The reference: the same fields, no checks, straight into the two tables.
bool InsertAll(QSqlDatabase &db)
{
    QSqlQuery ware(db);
    QSqlQuery sku(db);
    if (!ware.prepare(QStringLiteral("INSERT INTO ware_data (client_id,title,item_num,qx_price,market_price,stock_num,"
                                     "weight,shop_categorys,desc,ware_status) VALUES (?,?,?,?,?,?,?,?,?,2014)"))
        || !sku.prepare(QStringLiteral("INSERT INTO ware_sku (client_id,sku_id,attributes,qx_price,outer_id,stock_num) "
                                       "VALUES (?,0,?,?,?,?)")))
        return false;
    ware::WareCSV csv;
    csv.SetFileName(g_csvPath);
    if (!csv.Open(QIODevice::ReadOnly) || !csv.SkipLine() || !db.transaction())
        return false;
    while (!csv.Stream().atEnd()) {
        if (!csv.ParseLine(csv.ReadLine()))
            return false;
        const QStringList f = csv.GetFields();
        const QString clientId = QUuid::createUuid().toString();
        const QVariantList values{clientId,
                                  f.at(0),
                                  f.at(1),
                                  qRound64(f.at(2).toDouble() * 100),
                                  qRound64(f.at(3).toDouble() * 100),
                                  f.at(4).toLongLong(),
                                  f.at(5).toDouble(),
                                  QStringLiteral("1-3"),
                                  f.at(8)};
        for (int i = 0; i < values.size(); ++i)
            ware.bindValue(i, values.at(i));
        if (!ware.exec())
            return false;
        for (const QString &text : f.at(7).split(QLatin1Char(';'))) {
            const QStringList parts = text.split(QLatin1Char('|'));
            const QVariantList skuValues{clientId, parts.at(0), qRound64(parts.at(1).toDouble() * 100), parts.at(2),
                                         parts.at(3).toLongLong()};
            for (int i = 0; i < skuValues.size(); ++i)
                sku.bindValue(i, skuValues.at(i));
            if (!sku.exec())
                return false;
        }
    }
    return db.commit();
}

const QString kReferenceConnection = QStringLiteral("bench-reference");

// The reference opens its own connection as part of its work.
bool ImportReference()
{
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReferenceConnection);
        db.setDatabaseName(g_env->PluginDir() + QStringLiteral("Ware.db"));
        done = db.open() && InsertAll(db);
    }
    QSqlDatabase::removeDatabase(kReferenceConnection);
    return done;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::WareDbEnv env;
    QTemporaryDir files;
    if (!env.IsValid() || !files.isValid())
        return 1;
    g_env = &env;
    g_csvPath = files.filePath(QStringLiteral("goods.csv"));
    if (!WriteCsv(g_csvPath))
        return 1;

    // Rounds of seconds: no warming round in each block.
    TurnsBench::Add("QuickImportInTurns",
                    {"30000 goods imported, WareImportItemCSVThread", 8.0, InTurns::ProcessCpu, 3, 1, false},
                    {&FreshWareDb, &ImportOurs}, {&FreshWareDb, &ImportReference});
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
