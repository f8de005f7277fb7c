// The goods-dimension CSV export of 10 000 goods with two SKUs each, every
// column but the two picture columns, against a plain loop over the same
// goods: three statements prepared once (the goods row with its extension,
// its SKUs, its pictures) and the same fields written with the same quoting
// through a GB18030 QTextStream. Prints how their times compare.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvexport/WareCSVCommodityExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

using namespace Zentrova;

namespace {

const int kGoods = 10000;

struct Paths
{
    QString database;
    QString ours;
    QString reference;
    QStringList clientIds;
};

// Built on the first call and shared from then on: main fills the paths, WriteGoods the ids, and
// both exports read them.
Paths &Files()
{
    static Paths paths;
    return paths;
}

// Given to our exporter and written as the reference's heading. GoodsFields has to follow this
// order; it writes length, wide and high in the place of cubage.
QStringList Columns()
{
    return {"ware_id",   "title",        "attributes", "cid",      "shop_categorys", "sku_id",   "skus",
            "item_num",  "cubage",       "cost_price", "qx_price", "market_price",   "weight",   "upc_code",
            "stock_num", "pack_listing", "service",    "desc",     "special_attr",   "outer_id", "property_alias"};
}

ware::entity::WareSkuEntityPtr Sku(const QString &clientId, qint64 skuId, const QString &attributes)
{
    ware::entity::WareSkuEntityPtr sku(new ware::entity::WareSkuEntity);
    sku->SetClientId(clientId);
    sku->SetSkuId(skuId);
    sku->SetAttributes(attributes);
    // The ids spread the prices over 5900 to 5999 cents: id 15 gives 5915 and id 200 gives 5900.
    sku->SetQxPrice(5900 + skuId % 100);
    sku->SetStockNum(30);
    sku->SetOuterId(QStringLiteral("HH-%1").arg(skuId));
    return sku;
}

bool WriteGoods()
{
    const auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    if (!db->CreateTables() || !db->BeginTransaction())
        return false;
    for (int i = 0; i < kGoods; ++i) {
        const QString clientId = QStringLiteral("bench-%1").arg(i);
        ware::entity::WareDataEntity ware(clientId);
        ware.SetWareId(100000 + i);
        ware.SetCid(1342);
        // The ASCII quotes in the title make Quoted wrap and double them on every row; the
        // full-width comma is no separator and would not.
        ware.SetTitle(QStringLiteral("纯棉白衬衫，\"修身\"款 %1号").arg(i));
        ware.SetShopCategorys(QStringLiteral("1-3"));
        ware.SetItemNum(QStringLiteral("HH-%1").arg(i));
        ware.SetQxPrice(5900);
        ware.SetMarketPrice(19900);
        ware.SetWeight(0.5);
        ware.SetStockNum(60);
        ware.SetDesc(test::GoodsFixture::Description(i));
        ware.SetAttributes(QStringLiteral("1002:10021"));
        // 2i+1 and 2i+2 keep the SKU ids unique across goods: i = 0 takes 1 and 2, i = 1 takes 3
        // and 4. Their stocks of 30 add up to the 60 on the goods row.
        ware.SkuList() << Sku(clientId, 2 * i + 1, QStringLiteral("1001:10011"))
                       << Sku(clientId, 2 * i + 2, QStringLiteral("1001:10012"));
        int status = 0;
        QString cats;
        if (!db->SaveWare(&ware, false, status, cats))
            return false;
        Files().clientIds << clientId;
    }
    return db->Commit();
}

bool ExportWithOurs()
{
    ware::WareCSVCommodityExport exporter(ware::kExportGoods);
    exporter.SetFileName(Files().ours);
    exporter.SetColumns(Columns());
    exporter.SetWares(Files().clientIds);
    exporter.ResetRunState();
    return exporter.Export();
}

// Takes the field by value because replace changes it in place. Quotes are tested first, as that
// branch also serves a field with commas or line feeds: a"b,c becomes "a""b,c".
QString Quoted(QString field)
{
    if (field.contains(QLatin1Char('"')))
        return QLatin1Char('"') + field.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('\n')))
        return QLatin1Char('"') + field + QLatin1Char('"');
    return field;
}

QString Price(qint64 cents)
{
    // Zero and negative amounts both print as 0.00; 5901 prints as 59.01.
    return cents > 0 ? QString::number(cents / 100.0, 'f', 2) : QStringLiteral("0.00");
}

QString Count(qint64 value)
{
    return QString::number(qMax<qint64>(value, 0));
}

// The SKU ids and the SKU list of one goods item.
QPair<QString, QString> SkuFields(QSqlQuery &skus)
{
    QStringList ids;
    QStringList entries;
    // Values are read by position, so they must match the order of the SKU SELECT in WriteAll. The
    // arg call with several strings fills its markers in one pass, so a percent sign inside an
    // attribute or outer code is not taken for a marker. SKU 1 gives 1|1001:10011|59.01|HH-1|30.
    while (skus.next()) {
        ids << skus.value(0).toString();
        entries << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(Count(skus.value(0).toLongLong()), skus.value(1).toString(),
                            Price(skus.value(2).toLongLong()), skus.value(3).toString(),
                            Count(skus.value(4).toLongLong()));
    }
    // A goods item without SKUs gives two empty strings, which keeps the later columns in their
    // places.
    return qMakePair(ids.join(QLatin1Char(';')), entries.join(QLatin1Char(';')));
}

QStringList GoodsFields(const QSqlQuery &row, const QPair<QString, QString> &skus)
{
    // The query must already stand on its row. Fields are read by name, as a.* fixes no positions
    // here; a NULL left by the LEFT JOIN reads as empty text.
    const QSqlRecord r = row.record();
    auto text = [&r](const char *name) { return r.value(QLatin1String(name)).toString(); };
    auto number = [&r](const char *name) { return r.value(QLatin1String(name)).toLongLong(); };
    return {Count(number("ware_id")),
            text("title"),
            text("attributes"),
            Count(number("cid")),
            text("shop_categorys"),
            skus.first,
            skus.second,
            text("item_num"),
            Count(number("length")),
            Count(number("wide")),
            Count(number("high")),
            Price(number("cost_price")),
            Price(number("qx_price")),
            Price(number("market_price")),
            QString::number(r.value(QLatin1String("weight")).toDouble(), 'f', 3),
            text("upc_code"),
            Count(number("stock_num")),
            text("pack_listing"),
            text("service"),
            text("desc"),
            QStringLiteral("is_pay_first:%1;is_special_wet:%2;is_can_vat:%3")
                .arg(number("is_pay_first"))
                .arg(number("is_special_wet"))
                .arg(number("is_can_vat")),
            text("outer_id"),
            text("property_alias")};
}

// Writes no line end: WriteAll puts CRLF before each goods record, so the file does not end with
// one.
void WriteRecord(QTextStream &out, const QStringList &fields)
{
    for (int i = 0; i < fields.size(); ++i)
        out << (i > 0 ? QStringLiteral(",") : QString()) << Quoted(fields.at(i));
}

bool WriteAll(QSqlDatabase &db)
{
    QFile file(Files().reference);
    if (!db.open() || !file.open(QIODevice::WriteOnly))
        return false;
    QSqlQuery row(db);
    QSqlQuery skus(db);
    QSqlQuery pictures(db);
    // The LEFT JOIN keeps goods that have no ware_ext row; an inner join would drop them and the
    // round would fail at row.next().
    row.prepare(QStringLiteral("SELECT a.*, b.pack_listing, b.service FROM ware_data a LEFT JOIN ware_ext b "
                               "ON a.client_id=b.client_id WHERE a.client_id=?"));
    skus.prepare(QStringLiteral("SELECT sku_id, attributes, qx_price, outer_id, stock_num FROM ware_sku "
                                "WHERE client_id=? AND status!=0"));
    pictures.prepare(QStringLiteral("SELECT img_id, name, img_url, is_main, index_id, color_id FROM ware_image "
                                    "WHERE client_id=? AND state IN (0,2) ORDER BY color_id, index_id"));
    QTextStream out(&file);
    // Set before the first write, since text already encoded is not converted again.
    out.setCodec("GB18030");
    WriteRecord(out, Columns());
    for (const QString &clientId : qAsConst(Files().clientIds)) {
        // Each statement has one placeholder, and exec resets the bind position, so the next
        // addBindValue starts at the first one again. Running a statement anew drops its previous
        // result.
        for (QSqlQuery *query : {&row, &skus, &pictures}) {
            query->addBindValue(clientId);
            query->exec();
        }
        // No picture column is exported, but stepping through the rows makes their reading part of
        // the reference's time.
        while (pictures.next()) {
        }
        if (!row.next())
            return false;
        out << QStringLiteral("\r\n");
        WriteRecord(out, GoodsFields(row, SkuFields(skus)));
        out.flush();
    }
    return true;
}

bool ExportWithPlainLoop()
{
    bool written = false;
    {
        // The inner block ends the life of db, and WriteAll that of its queries, before
        // removeDatabase, which must not run while the connection is in use. Connecting anew each
        // round counts as part of the reference's work.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reference"));
        db.setDatabaseName(Files().database);
        written = WriteAll(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    test::WareDbEnv env;
    // A QSB merchant: both sides write three special attributes and the SKUs' stock.
    core::plugin::PLUGIN_USER_INFO user;
    user.model = 2;
    ware::UserInfo::Instance()->SetUserInfo(user);
    Files().database = env.PluginDir() + QStringLiteral("Ware.db");
    Files().ours = env.PluginDir() + QStringLiteral("ours.csv");
    Files().reference = env.PluginDir() + QStringLiteral("reference.csv");
    // The tests stop at the first failure, so goods are written only into a valid environment with
    // its seller categories stored.
    if (!env.IsValid() || !test::GoodsFixture::WriteSellerCategories(test::GoodsFixture::SellerCategories())
        || !WriteGoods()) {
        std::fprintf(stderr, "cannot write the goods\n");
        return 1;
    }
    // Neither side has a setup step: the goods written once above serve all the rounds, and the
    // reference's file is truncated as it is opened.
    TurnsBench::Add("ExportInTurns",
                    {"10000 goods with two SKUs, goods dimension CSV export", 2.0, InTurns::ProcessCpu, 5, 1},
                    &ExportWithOurs, &ExportWithPlainLoop);
    TurnsBench::RunAll(argc, argv);
    std::printf("files: %.1f MB and %.1f MB\n", QFile(Files().ours).size() / 1e6,
                QFile(Files().reference).size() / 1e6);
    // Result can be null, and then no bound is reported. This limit on our own time comes on top
    // of the ratio and has to be reported before ExitStatus is asked for.
    if (const InTurns *result = TurnsBench::Result("ExportInTurns"))
        BenchReport::Bound("10000 goods CSV export, our round", result->ours, "ms", 10000);
    return BenchReport::ExitStatus();
}
