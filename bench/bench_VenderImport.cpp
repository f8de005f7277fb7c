// The back-office import of a workbook of 20 000 rows and 20 columns for
// 10 000 goods items of two SKUs each, without a window: the columns read as
// the page reads them, one attribute column mapped, the items converted and
// stored as the page does, events handled after every column and item. The
// reference builds the same goods in a plain loop and stores them with
// WareDb::SaveWare in transactions of 500. Prints the time ratio.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/VenderWareConversion.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "support/WareDbEnv.h"

#include <QCoreApplication>
#include <QMap>
#include <QUuid>

using namespace Zentrova;

namespace {

const int kGoods = 10000;
const qint64 kCid = 111;
// ReferenceWare writes this same id into its attribute strings as literal text, so the two have to
// change together.
const qint64 kColour = 1001;
// What the benchmark maps each column the reader names to; the others stay unmapped.
const QMap<QString, QString> kTargets{{"title", "title"},
                                      {"item_num", "item_num"},
                                      {"qx_price", "qx_price"},
                                      {"market_price", "market_price"},
                                      {"stock_num", "stock_num"},
                                      {"outer_id", "outer_id"},
                                      {"weight", "weight"},
                                      {"cost_price", "cost_price"},
                                      {"pack_listing", "pack_listing"},
                                      {"service", "service"},
                                      {"desc", "desc"},
                                      {"attributes", "attributes"}};

test::WareDbEnv *g_env = nullptr;
QString g_book;

bool FreshWareDb()
{
    // The user is changed before GetWareDb is asked for, so the tables are created for the new
    // user and a round does not add to the goods of the one before it.
    g_env->UseNewUser();
    return ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables();
}

// Maps a column by its title. A title missing from kTargets yields an empty target, which leaves
// is_set false. Only the attributes column goes on to have its cells mapped value by value.
void MapColumn(ware::VenderColumn &column)
{
    column.target_field = kTargets.value(column.title);
    column.is_set = !column.target_field.isEmpty();
    if (column.target_field != QLatin1String("attributes"))
        return;
    column.aid = kColour;
    // Keyed by row index from 0. A cell equal to 纯白 becomes 2001 and any other text, an empty cell
    // included, becomes 2002, so no row is left without a value.
    for (int row = 0; row < column.cells.size(); ++row)
        column.mapped_values[row] = column.cells.at(row) == QStringLiteral("纯白") ? "2001" : "2002";
}

bool ReadColumns(QList<ware::VenderColumn> &columns)
{
    ware::WareExcelImport reader;
    reader.SetFilePath(g_book);
    QString error;
    if (!reader.Open(error))
        return false;
    // Columns count from 1 and the loop has no step of its own: ReadColumn has to move col on, or
    // the same column would be read without end.
    for (int col = 1; col <= reader.GetColumnCount();) {
        ware::VenderColumn column;
        if (!reader.ReadColumn(column, col))
            return false;
        MapColumn(column);
        columns.append(column);
        QCoreApplication::processEvents();
    }
    return true;
}

bool ImportOurs()
{
    QList<ware::VenderColumn> columns;
    if (!ReadColumns(columns))
        return false;
    int announced = 0;
    ware::VenderWareConversion conversion(columns, 0, kCid);
    // The receiver owns each announced goods item and has to delete it, or they pile up over the
    // round. With no receiver object the lambda runs inside the emit itself, so the count is
    // current as soon as the emitting call returns.
    QObject::connect(&conversion, &ware::VenderWareConversion::OneWareImportFinished,
                     [&announced](ware::entity::WareDataEntity *ware) {
                         ++announced;
                         delete ware;
                     });
    while (conversion.HasNext()) {
        conversion.ConvertNext();
        QCoreApplication::processEvents();
    }
    // Comes before the count is compared, so that goods announced during Finish are counted too.
    conversion.Finish();
    return announced == kGoods;
}

// Builds one goods item with its two SKUs on the heap; the caller owns it. Goods 41 gets the
// number HH-00041, a price of (59 + 1) * 100 = 6000, and SKUs at 6000 and 6025 with stocks of 10
// and 15.
ware::entity::WareDataEntity *ReferenceWare(int goods)
{
    auto *ware = new ware::entity::WareDataEntity(QUuid::createUuid().toString());
    ware->SetCid(kCid);
    ware::VenderWareConversion::InitImportedWare(ware);
    // The fields the benchmark's workbook maps, as its rows give them.
    ware->SetTitle(QStringLiteral("样品 纯棉T恤 %1号").arg(goods));
    ware->SetItemNum(QStringLiteral("HH-%1").arg(goods, 5, 10, QLatin1Char('0')));
    ware->SetQxPrice((59 + goods % 40) * 100);
    ware->SetMarketPrice((99 + goods % 40) * 100);
    ware->SetStockNum(10);
    ware->SetOuterId(QStringLiteral("SKU-%1-0").arg(goods, 5, 10, QLatin1Char('0')));
    ware->SetWeight(0.2);
    ware->SetPackListing(QStringLiteral("包装清单 %1").arg(goods));
    ware->SetService(QStringLiteral("售后服务 %1").arg(goods));
    ware->SetDesc(QStringLiteral("商品描述 %1").arg(goods));
    // Even goods numbers give 1001:2001 and odd ones 1001:2002, while the SKUs below carry one of
    // each.
    ware->SetAttributes(QStringLiteral("1001:%1").arg(2001 + goods % 2));
    for (int size = 0; size < 2; ++size) {
        ware::entity::WareSkuEntityPtr sku(new ware::entity::WareSkuEntity);
        sku->SetClientId(ware->GetClientId());
        sku->SetCreated(ware->GetCreated());
        sku->SetModified(ware->GetCreated());
        sku->SetQxPrice((59 + goods % 40) * 100 + size * 25);
        sku->SetStockNum(10 + size * 5);
        sku->SetOuterId(QStringLiteral("SKU-%1-%2").arg(goods, 5, 10, QLatin1Char('0')).arg(size));
        sku->SetAttributes(QStringLiteral("1001:%1").arg(2001 + size));
        ware->SkuList().append(sku);
    }
    return ware;
}

// A transaction opens where goods % kBatchWares is 1 and commits where it is 0: with batches of
// 500, goods 1 to 500, then 501 to 1000, up to 9501 to 10000. kGoods must stay a multiple of the
// batch size, or the last batch is not committed.
bool SaveAllInBatches()
{
    auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    int status = 0;
    QString categories;
    for (int goods = 1; goods <= kGoods; ++goods) {
        if (goods % ware::VenderWareConversion::kBatchWares == 1 && !db->BeginTransaction())
            return false;
        std::unique_ptr<ware::entity::WareDataEntity> ware(ReferenceWare(goods));
        if (!db->SaveWare(ware.get(), true, status, categories))
            return false;
        if (goods % ware::VenderWareConversion::kBatchWares == 0 && !db->Commit())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::WareDbEnv env;
    if (!env.IsValid())
        return 1;
    g_env = &env;
    // The workbook has to lie beside the executable before the run, as nothing here writes it.
    // applicationDirPath needs the application object made above.
    g_book = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_VenderImport.xls");
    // Rounds of seconds: no warming round in each block.
    TurnsBench::Add("VenderInTurns",
                    {"10000 back-office goods imported, VenderWareConversion", 1.5, InTurns::ProcessCpu, 4, 1, false},
                    {&FreshWareDb, &ImportOurs}, {&FreshWareDb, &SaveAllInBatches});
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
