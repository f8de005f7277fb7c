/*
 * Feeds small generated CSV files of kinds 9 and 10 through the import run and compares its log,
 * its gateway calls and the parameters of the update with tables. initTestCase writes the
 * categories and attributes once; init rebuilds the marketplace's goods before each row, so one
 * row's update cannot reach the next. A line starts as AvRow or BookRow, gets its changes in RowOf
 * and goes to Import, which writes the file, runs it and collects the results. An error found
 * before the goods are read leaves no call, one found after it leaves a single get.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "support/CategoryFixture.h"
#include "support/Gb18030Text.h"
#include "support/LogCapture.h"
#include "ware/WareRequestEnv.h"
#include "ware/csvimport/MediaCsvRows.h"
#include "ware/csvimport/OnlineImportRun.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using Zentrova::test::CategoryFixture;
using Zentrova::test::ChangedColumns;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::ImportLogBody;
using Zentrova::test::LogCapture;
using Zentrova::test::MediaColumns;
using Zentrova::test::MediaCsvText;
using Zentrova::test::WareRequestEnv;

namespace {

const int kBookKind = 9;
const int kAvKind = 10;
const qint64 kAvCid = 401;
const qint64 kBookCid = 301;
// Goods on the marketplace: entered attributes 9 = a, 100 = b (audio-video),
// 10 = a, 2 = b (book), none, lists of unequal length, a number of 19 digits.
const qint64 kAvWare = 1000000011;
const qint64 kBookWare = 1000000012;
const qint64 kPlainAv = 1000000013;
const qint64 kPlainBook = 1000000014;
const qint64 kUnevenAv = 1000000015;
const qint64 kUnevenBook = 1000000016;
// Numbers of this size show whether an id passes through a double on its way: this one would come
// out as 1234567890123456768, and so would kLongBook. They still fit into a signed 64-bit integer.
const qint64 kLongAv = 1234567890123456789;
const qint64 kLongBook = 1234567890123456788;
const QString kWrongTemplate = QStringLiteral("错误信息：所选导入模板不符合要求，请确认提供的是正确的模板！");
const QString kNoCategoryColumn = QStringLiteral("未找到三级类目字段，请检查导入文件！");

// The goods number has to stay the second column, because rows() takes the expected ware_id from
// position 1. The empty cells stand for attributes the file does not change.
MediaColumns AvRow()
{
    return {{"*三级分类ID", QString::number(kAvCid)},
            {"*商品编号", QString::number(kAvWare)},
            {"导演", ""},
            {"主演", ""},
            {"出品方", ""},
            {"碟数", ""},
            {"发行时间", ""},
            {"ISBN", ""},
            {"扩展属性", ""}};
}

// As in AvRow, the goods number is the second column. The publisher's title has a star here, so
// changes to it must be written as "*出版社=x".
MediaColumns BookRow()
{
    return {{"*三级分类ID", QString::number(kBookCid)},
            {"*商品编号", QString::number(kBookWare)},
            {"ISBN", ""},
            {"版次", ""},
            {"*出版社", ""},
            {"出版时间", ""},
            {"丛书名", ""},
            {"开本", ""},
            {"扩展属性", ""}};
}

// Changes are written one to a line: "主演=c" sets a cell, "-*三级分类ID" takes a column out, and a
// title the row lacks, such as "*岚港价=10", adds one.
MediaColumns RowOf(int kind, const QString &changes = QString())
{
    return ChangedColumns(kind == kAvKind ? AvRow() : BookRow(), changes);
}

// Empty attributes leave the ware_attribute field out altogether instead of storing an empty one.
// The title is made from the id, which gives the 线上商品1000000011 that the first row expects to be
// sent back.
void AddWare(FakeMarketplace &market, qint64 wareId, qint64 cid, const QString &attributes)
{
    FakeMarketplace::Ware ware;
    ware.wareId = wareId;
    ware.cid = cid;
    ware.title = QStringLiteral("线上商品%1").arg(wareId);
    if (!attributes.isEmpty())
        ware.fields.insert(QStringLiteral("ware_attribute"), attributes);
    ware.skus << FakeMarketplace::Sku();
    market.AddWare(ware);
}

QStringList Methods(const QList<FakeApiCall> &calls)
{
    QStringList methods;
    // Section -1 is the part after the last dot, so a method name ending in ".get" becomes "get"
    // and the tables can stay short.
    for (const FakeApiCall &call : calls)
        methods << QString::fromLatin1(call.Method()).section(QLatin1Char('.'), -1);
    return methods;
}

struct UpdateRun
{
    // The members come from different places: run from the import thread's outcome, calls from the
    // gateway's log and dotLogs from a signal counter.
    Zentrova::test::OnlineImportRun run;
    QList<FakeApiCall> calls;
    int dotLogs = 0;
};

} // namespace

// The attribute updates of books and audio-video goods through the thread
// the dialog runs, against the fake marketplace; what the read and the
// update carried is read from the gateway's log.
class tst_MediaAttributeUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rows_data();
    void rows();
    void newGoodsFileIsRefused_data();
    void newGoodsFileIsRefused();
    void missingCategoryColumn_data();
    void missingCategoryColumn();
    void emptyTitleFailsEveryBookRow();
    void starredTitleNamesNoAudioVideoAttribute();
    void goodsOnlyTheLocalStoreKnowsIsNotRead();
    void templateWithoutDownloadLeavesNoFile_data();
    void templateWithoutDownloadLeavesNoFile();

private:
    UpdateRun Import(int kind, const QString &text);

    WareRequestEnv m_env;
    QTemporaryDir m_files;
    int m_runs = 0;
};

void tst_MediaAttributeUpdate::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategories()));
    // An attribute with fixed choices, unlike the typed ones. The rows write it by name as 装帧:精装,
    // and the update has to carry it by number as 7010:8001.
    CategoryFixture::Attribute binding{7010, "装帧", 1};
    binding.values = {{8001, "精装"}, {8002, "平装"}};
    // Of these attributes 导演 alone has the trailing 1, and the table below refuses null for it
    // while 主演 accepts null.
    QVERIFY(CategoryFixture::WriteAttributes(kAvCid,
                                             {{9, "导演", 3, 1},
                                              {100, "主演", 3},
                                              {50, "出品方", 3},
                                              {7001, "碟数", 3},
                                              {7003, "发行时间", 3},
                                              {7004, "ISBN", 3},
                                              binding},
                                             {}));
    // The struct is used again under the book category's numbers. Because both the id and the
    // choices differ, a lookup in the wrong category would show: 装帧:精装 is 7110:8101 here, not
    // 7010:8001.
    binding.aid = 7110;
    binding.values = {{8101, "精装"}, {8102, "平装"}};
    QVERIFY(CategoryFixture::WriteAttributes(kBookCid,
                                             {{10, "ISBN", 3, 1},
                                              {2, "出版社", 3, 1},
                                              {3, "丛书名", 3},
                                              {7102, "版次", 3, 1},
                                              {7104, "出版时间", 3},
                                              {7105, "开本", 3},
                                              binding},
                                             {}));
}

void tst_MediaAttributeUpdate::init()
{
    m_env.ResetMarket();
    FakeMarketplace &market = m_env.Market();
    // Entries are separated by ^. Typed values are written as id:0,text and chosen ones as
    // id:choice, so this string comes back in an update as input_pids 100|9, input_strs b|a and
    // attributes 7010:8002.
    AddWare(market, kAvWare, kAvCid, "9:0,a^100:0,b^7010:8002");
    AddWare(market, kBookWare, kBookCid, "10:0,a^2:0,b^7110:8102");
    AddWare(market, kPlainAv, kAvCid, QString());
    AddWare(market, kPlainBook, kBookCid, QString());
    // One id with a bar in its text: split at the bar, the texts are two while the ids are one, so
    // the lists cannot be matched up.
    AddWare(market, kUnevenAv, kAvCid, "5:0,x|y");
    AddWare(market, kUnevenBook, kBookCid, "5:0,x|y");
    AddWare(market, kLongAv, kAvCid, "9:0,a");
    AddWare(market, kLongBook, kBookCid, "10:0,a");
    // The gateway's log is emptied last, so that the first call in it is the import's own read.
    m_env.Gateway().ClearCalls();
}

// Each run with 上架 chosen in the dialog, which the updates must not send.
UpdateRun tst_MediaAttributeUpdate::Import(int kind, const QString &text)
{
    UpdateRun update;
    // The counter gives each run a file of its own.
    const QString path = m_files.filePath(QStringLiteral("update%1.csv").arg(++m_runs));
    if (!Zentrova::test::WriteGb18030(path, text))
        return update;
    // The signal is connected without a receiver object, so the lambda runs in whichever thread
    // emits it. The counter is therefore atomic and is copied into the result after Run has
    // returned.
    std::atomic<int> dotLogs{0};
    update.run =
        Zentrova::test::OnlineImportRun::Run(kind, path, 1, [&dotLogs](Zentrova::ware::WareCSVImportImpl *importer) {
            QObject::connect(importer, &Zentrova::ware::WareCSVImportImpl::DotLogDataSignal,
                             [&dotLogs](const QString &, int) { ++dotLogs; });
        });
    // Calls are fetched after the run has ended, when the read and the update of the row are both
    // in the log.
    update.calls = m_env.Gateway().Calls();
    update.dotLogs = dotLogs;
    return update;
}

void tst_MediaAttributeUpdate::rows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("changes");
    // "get" and "update" as called.
    QTest::addColumn<QStringList>("calls");
    // "key=value" the update sends; "-key" it leaves out.
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("error");
    const QStringList both{"get", "update"};
    const QStringList read{"get"};
    // The helpers put the kind's prefix before the row name and fill the first column. They return
    // the row's QTestData, so the caller streams the remaining four columns, starting with the
    // changes.
    const auto av = [](const char *name) -> QTestData & {
        return QTest::newRow(QByteArray("AV ").append(name).constData()) << kAvKind;
    };
    const auto b = [](const char *name) -> QTestData & {
        return QTest::newRow(QByteArray("B ").append(name).constData()) << kBookKind;
    };
    const auto number = [](qint64 id) { return QStringLiteral("*商品编号=%1").arg(id); };

    // Empty cells keep what the goods had. The ids go out in the order of their text, not of their
    // number, so 100 stands before 9, and the values follow the same order: b belongs to 100 and a
    // to 9.
    av("nothing changed") << "" << both
                          << QStringList{"ware_id=" + QString::number(kAvWare),
                                         "input_pids=100|9",
                                         "input_strs=b|a",
                                         "attributes=7010:8002",
                                         "-option_type",
                                         "title=线上商品1000000011"}
                          << "";
    // The two kinds word this error differently, which is why the cases are listed for each kind
    // and not shared.
    av("goods number empty") << "*商品编号=" << QStringList() << QStringList() << "字段 商品编号 为空或无效！";
    av("goods number null") << "*商品编号=null" << QStringList() << QStringList() << "必填项不能为null";
    av("goods number NULL") << "*商品编号=NULL" << QStringList() << QStringList() << "必填项不能为null";
    // The length is checked before the read, so no call is expected; the unknown number of ten
    // digits further down does cost a get.
    av("goods number of 9 digits") << "*商品编号=100000001" << QStringList() << QStringList()
                                   << "商品编号字段的值无效！";
    av("goods number of 19 digits") << number(kLongAv) << both
                                    << QStringList{"ware_id=" + QString::number(kLongAv), "input_strs=a"} << "";
    av("goods number unknown") << "*商品编号=1999999999" << read << QStringList()
                               << "商品编码获取不到商品信息，请检查编码是否正确";
    av("goods of another category") << number(kBookWare) << read << QStringList() << "商品类目与商品原有类目不符";
    av("goods with lists of unequal length")
        << number(kUnevenAv) << read << QStringList() << "商品原有信息和新信息合并失败";
    av("category unknown") << "*三级分类ID=999" << QStringList() << QStringList() << "类目id: 999 不存在！";
    // null in an optional attribute does not remove it: the id 100 stays and its text becomes "-".
    // In the required 导演 the same word is an error.
    av("optional null") << "主演=null" << both << QStringList{"input_pids=100|9", "input_strs=-|a"} << "";
    av("required NULL") << "导演=NULL" << QStringList() << QStringList() << "必填项不能为null";
    // The bar separates the entries of input_strs, so a value containing one would shift all texts
    // after it against their ids.
    av("bar in an attribute") << "主演=a|b" << QStringList() << QStringList() << "主演字段不能含有|字符";
    // The new choices take the place of the old ones of that attribute: 8002 was stored, and both
    // 8001 and 8002 are sent under 7010.
    av("extended attributes resolved") << "扩展属性=装帧:精装|装帧:平装" << both
                                       << QStringList{"attributes=7010:8001|7010:8002"} << "";
    av("extended value unknown") << "扩展属性=装帧:精装|装帧:未知" << QStringList() << QStringList()
                                 << "扩展属性不正确！";
    av("extended name unknown") << "扩展属性=颜色:红" << QStringList() << QStringList() << "扩展属性不正确！";
    av("extended entry malformed") << "扩展属性=装帧" << QStringList() << QStringList() << "扩展属性不正确！";
    // A value for an attribute the goods lacked is merged in between the old ones: 50 sorts after
    // 100 and before 9, so c becomes the second text.
    av("new attribute") << "出品方=c" << both << QStringList{"input_pids=100|50|9", "input_strs=b|c|a"} << "";
    av("new value") << "导演=x" << both << QStringList{"input_pids=100|9", "input_strs=b|x"} << "";
    av("goods without entered attributes")
        << number(kPlainAv) + "\n出品方=x" << both << QStringList{"input_pids=50", "input_strs=x"} << "";
    av("ISBN of letters and digits") << "ISBN=ABC1234567" << both
                                     << QStringList{"input_pids=100|7004|9", "input_strs=b|ABC1234567|a"} << "";
    av("ISBN in exponent form") << "ISBN=9.78711E+12" << QStringList() << QStringList() << "ISBN字段的值无效！";
    // The date is brought into the form yyyy-mm-dd with leading zeros before it is sent: 2013/5/1
    // becomes 2013-05-01.
    av("date") << "发行时间=2013/5/1" << both << QStringList{"input_pids=100|7003|9", "input_strs=b|2013-05-01|a"}
               << "";
    av("date of month 13") << "发行时间=2013-13-1" << QStringList() << QStringList() << "发行时间字段的值无效！";
    av("discs 0") << "碟数=0" << QStringList() << QStringList() << "碟数字段的值无效！";

    b("nothing changed") << "" << both
                         << QStringList{"ware_id=" + QString::number(kBookWare), "input_pids=10|2", "input_strs=a|b",
                                        "attributes=7110:8102", "-option_type"}
                         << "";
    b("goods number empty") << "*商品编号=" << QStringList() << QStringList() << "没有商品编号";
    b("goods number null") << "*商品编号=null" << QStringList() << QStringList() << "必填项不能为null";
    b("goods number NULL") << "*商品编号=NULL" << QStringList() << QStringList() << "必填项不能为null";
    b("goods number of 9 digits") << "*商品编号=100000001" << QStringList() << QStringList()
                                  << "商品编号字段的值无效！";
    b("goods number of 19 digits") << number(kLongBook) << both
                                   << QStringList{"ware_id=" + QString::number(kLongBook), "input_strs=a"} << "";
    // The same two stages as for audio-video goods: an unknown number is noticed after the get and
    // stops the update.
    b("goods number unknown") << "*商品编号=1999999999" << read << QStringList()
                              << "商品编码获取不到商品信息，请检查编码是否正确";
    b("goods of another category") << number(kAvWare) << read << QStringList() << "商品类目与商品原有类目不符";
    b("goods with lists of unequal length")
        << number(kUnevenBook) << read << QStringList() << "商品原有信息和新信息合并失败";
    b("category unknown") << "*三级分类ID=999" << QStringList() << QStringList() << "类目id: 999不存在！";
    // The goods had no series, yet null creates the entry: id 3 is added with "-" as its text.
    b("optional null") << "丛书名=null" << both << QStringList{"input_pids=10|2|3", "input_strs=a|b|-"} << "";
    b("required NULL") << "*出版社=NULL" << QStringList() << QStringList() << "必填项不能为null";
    b("bar in an attribute") << "*出版社=a|b" << QStringList() << QStringList() << "出版社字段不能含有|字符";
    b("new attribute") << "丛书名=c" << both << QStringList{"input_pids=10|2|3", "input_strs=a|b|c"} << "";
    b("new value") << "*出版社=x" << both << QStringList{"input_pids=10|2", "input_strs=a|x"} << "";
    b("goods without entered attributes")
        << number(kPlainBook) + "\n丛书名=x" << both << QStringList{"input_pids=3", "input_strs=x"} << "";
    // A question mark in the series name is replaced by a middle dot in what is sent, so the
    // update differs from the cell here.
    b("series with ?") << "丛书名=套?装" << both << QStringList{"input_strs=a|b|套·装"} << "";
    b("ISBN of letters and digits") << "ISBN=ABC1234567" << both << QStringList{"input_strs=ABC1234567|b"} << "";
    // With twelve decimals the exponent form still holds all digits and gives 9787111234567. In
    // 9.78711E+12 of the next case the last digits are lost, and expanding it would name a
    // different number, so it is refused.
    b("ISBN in whole exponent form") << "ISBN=9.787111234567E+12" << both << QStringList{"input_strs=9787111234567|b"}
                                     << "";
    b("ISBN of a cut mantissa") << "ISBN=9.78711E+12" << QStringList() << QStringList() << "ISBN字段的值无效！";
    b("edition 0") << "版次=0" << QStringList() << QStringList() << "版次字段的值无效！";
    b("extended attributes resolved") << "扩展属性=装帧:精装" << both << QStringList{"attributes=7110:8101"} << "";
    // Books pass over an unknown name and still send the known one, while the audio-video kind
    // refuses the same 颜色:红. An unknown value of a known name is an error for both.
    b("extended name unknown is skipped")
        << "扩展属性=颜色:红|装帧:精装" << both << QStringList{"attributes=7110:8101"} << "";
    b("extended value unknown") << "扩展属性=装帧:未知" << QStringList() << QStringList()
                                << "导入图书 1 : 属性扩展属性中类目：装帧:未知不存在";
}

// Checks a row stage by stage and stops where its expected calls end: log first, then the call
// names, then the goods number of the read, then the content of the update.
void tst_MediaAttributeUpdate::rows()
{
    QFETCH(int, kind);
    QFETCH(QString, changes);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, sent);
    QFETCH(QString, error);
    const UpdateRun update = Import(kind, MediaCsvText(RowOf(kind, changes)));
    QVERIFY2(update.run.headerError.isEmpty(), qPrintable(update.run.headerError));
    // The log has to be empty on success, so a warning written beside a successful update would
    // fail the row as well.
    if (error.isEmpty())
        QVERIFY2(update.run.log.isEmpty(), qPrintable(update.run.log));
    else
        QCOMPARE(ImportLogBody(update.run.log), QStringLiteral("第1个商品\t错误信息：") + error);
    QCOMPARE(Methods(update.calls), calls);
    if (calls.isEmpty())
        return;
    // Taken from the changed row, so cases with another goods number are compared with that number
    // and not with the default.
    const QString wareId = QString(RowOf(kind, changes).at(1).second);
    QCOMPARE(update.calls.first().ParamJsonObject().value("ware_id").toString(), wareId);
    if (calls.size() < 2)
        return;
    const QVariantMap json = update.calls.at(1).ParamJsonObject();
    // An empty result means that all items agree, those with a leading minus by being absent.
    // Otherwise the comparison prints the first item that does not.
    QCOMPARE(Zentrova::test::FirstUnsentItem(json, sent), QString());
    // One successful record gives one usage log signal; refused rows have returned before this
    // check.
    QCOMPARE(update.dotLogs, 1);
}

void tst_MediaAttributeUpdate::newGoodsFileIsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    for (int kind : {kAvKind, kBookKind}) {
        // Price columns belong to a file of new goods; either title alone has to be enough to
        // recognise one, hence a row for each title and kind.
        for (const char *title : {"*岚港价", "*市场价"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind == kAvKind ? "AV" : "B", title)))
                << kind << title;
    }
}

void tst_MediaAttributeUpdate::newGoodsFileIsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    // The file has two records, but the log must show the message once and without a record
    // number: the file is refused as a whole, before the records are reached.
    const UpdateRun update = Import(kind, MediaCsvText(RowOf(kind, title + "=10"), 2));
    QVERIFY(update.calls.isEmpty());
    QCOMPARE(ImportLogBody(update.run.log), kWrongTemplate);
    QCOMPARE(update.run.summary, kWrongTemplate);
    QCOMPARE(update.dotLogs, 0);
}

void tst_MediaAttributeUpdate::missingCategoryColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("told");
    QTest::newRow("AV") << kAvKind << false;
    QTest::newRow("B") << kBookKind << true;
}

void tst_MediaAttributeUpdate::missingCategoryColumn()
{
    QFETCH(int, kind);
    QFETCH(bool, told);
    // Both kinds write the message to the log, but the summary repeats it for books alone; the
    // told column records that difference.
    const UpdateRun update = Import(kind, MediaCsvText(RowOf(kind, "-*三级分类ID")));
    QVERIFY(update.calls.isEmpty());
    QCOMPARE(ImportLogBody(update.run.log), kNoCategoryColumn);
    QCOMPARE(update.run.summary == kNoCategoryColumn, told);
}

void tst_MediaAttributeUpdate::emptyTitleFailsEveryBookRow()
{
    // This adds a column without a title. The message quotes the title, which is empty, and so has
    // two spaces in a row. Both records fail, each with its own number.
    const UpdateRun update = Import(kBookKind, MediaCsvText(RowOf(kBookKind, "=x"), 2));
    QVERIFY(update.calls.isEmpty());
    QCOMPARE(ImportLogBody(update.run.log),
             QStringLiteral("第1个商品\t错误信息：字段  不能为空！\n第2个商品\t错误信息：字段  不能为空！"));
}

void tst_MediaAttributeUpdate::starredTitleNamesNoAudioVideoAttribute()
{
    // The capture has to exist before the import runs, since the message it looks for is written
    // during the run.
    LogCapture capture;
    QVERIFY(capture.IsValid());
    const UpdateRun update = Import(kAvKind, MediaCsvText(RowOf(kAvKind, "*主演=z")));
    QCOMPARE(Methods(update.calls), (QStringList{"get", "update"}));
    // The value z under "*主演" is not sent: the star is part of the title, which then matches no
    // attribute. The update still goes out, with the old b under 100.
    QCOMPARE(update.calls.at(1).ParamJsonObject().value("input_strs").toString(), QStringLiteral("b|a"));
    QVERIFY(QString::fromUtf8(capture.Text()).contains(QStringLiteral("Import AudioVideo 1 : 该属性中*主演不存在")));
}

// The read succeeds for goods the marketplace lacks but the goods database
// holds, without goods data: sent back, they would have been empty goods.
void tst_MediaAttributeUpdate::goodsOnlyTheLocalStoreKnowsIsNotRead()
{
    const qint64 localOnly = 1000000099;
    Zentrova::ware::entity::WareDataEntity local(QStringLiteral("client-local"));
    local.SetWareId(localOnly);
    local.SetWareStatus(8);
    int savedStatus = 0;
    QString shopCategorys;
    // Saved before the import, so that the local database knows the goods while the marketplace,
    // filled by init, does not.
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->SaveWare(&local, false, savedStatus,
                                                                                  shopCategorys));
    const UpdateRun update = Import(kAvKind, MediaCsvText(RowOf(kAvKind, QStringLiteral("*商品编号=%1").arg(localOnly))));
    // One get without an update: the local record must not pass for a successful read, and the
    // user sees the same text as for an unknown number.
    QCOMPARE(Methods(update.calls), QStringList{"get"});
    QCOMPARE(ImportLogBody(update.run.log),
             QStringLiteral("第1个商品\t错误信息：商品编码获取不到商品信息，请检查编码是否正确"));
}

void tst_MediaAttributeUpdate::templateWithoutDownloadLeavesNoFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("B") << kBookKind;
    QTest::newRow("AV") << kAvKind;
}

void tst_MediaAttributeUpdate::templateWithoutDownloadLeavesNoFile()
{
    QFETCH(int, kind);
    const QString path = m_files.filePath(QStringLiteral("template%1.xls").arg(kind));
    QString error;
    QVERIFY(!Zentrova::ware::WriteKindTemplate(path, error, kind));
    // Here the failure does come with a text, unlike the refusal of kinds 1 and 3 by the same
    // function, which leaves error empty.
    QCOMPARE(error, QStringLiteral("模板下载失败"));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(tst_MediaAttributeUpdate)
#include "tst_MediaAttributeUpdate.moc"
