/*
 * Checks how a waybill template folder is loaded into groups of records and how edited groups are
 * saved back to template.ini. Input and expectations are short "type=text" strings: Records turns
 * them into records, WriteTemplate puts these on disk, Load or Save runs, and Entries or
 * FileEntries turns the outcome back into strings. The user type passed to Load and Save matters,
 * since captions, listed groups and records kept aside depend on it. Each test starts from a fresh
 * folder made by init, so tests of Load call WriteTemplate first.
 */
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "common/utils/IniTextFormat.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::utils::IniTextFormat;

namespace {

using Groups = QMap<QString, QList<TEMPLATE_ITEM_INFO>>;

// "type=text", shown unless the text ends with "!" (hidden).
TEMPLATE_ITEM_INFO Record(const QString &entry, int index)
{
    // Only the first '=' splits type from text, so a text may hold further ones. With index 1,
    // "receivePostcode=收件人邮编!" becomes a hidden record at x 10, y 20, its '!' cut off before the
    // text is stored.
    QString text = entry.section('=', 1);
    const bool hidden = text.endsWith('!');
    if (hidden)
        text.chop(1);
    // NewItem takes the text before the type, the reverse of the entry. The x of 10 * index later
    // tells which input record a saved one came from.
    TEMPLATE_ITEM_INFO record = TemplateItemEntry::NewItem(text, entry.section('=', 0, 0), 10 * index, 20, 90, 30);
    record.show = !hidden;
    return record;
}

QList<TEMPLATE_ITEM_INFO> Records(const QStringList &entries)
{
    QList<TEMPLATE_ITEM_INFO> records;
    for (const QString &entry : entries)
        records << Record(entry, records.size());
    return records;
}

// Reverses Records for type, text and visibility only. Tests that care about position, size or
// font read those fields themselves.
QStringList Entries(const QList<TEMPLATE_ITEM_INFO> &records)
{
    QStringList entries;
    for (const TEMPLATE_ITEM_INFO &record : records)
        entries << record.type + '=' + record.text + (record.show ? "" : "!");
    return entries;
}

// Reads through ReadGroup and not through Load, so the result shows the stored captions before the
// rules of a user type change them.
QStringList FileEntries(const QString &iniPath, const QString &group)
{
    QSettings ini(iniPath, IniTextFormat::Format());
    return Entries(TemplateItemEntry::ReadGroup(ini, group));
}

} // namespace

// A waybill template folder as the template editor reads and writes it.
class tst_WaybillTemplateFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsFollowTheEditorsRules_data();
    void recordsFollowTheEditorsRules();
    void infoGivesSizeTextAndTree_data();
    void infoGivesSizeTextAndTree();
    void missingFilesLoadNothing_data();
    void missingFilesLoadNothing();
    void paperBeyondTheFormsIsRefused_data();
    void paperBeyondTheFormsIsRefused();
    void groupsComeInTheTreesOrder();
    void saveWritesWhatTheCanvasHolds();
    void sortingCentreSavesConsumerCaptions();
    void savedShortGroupComesBackAsSaved();
    void unwritableFileIsTold();
    void defaultItemsLieOnAGrid();
    void sortingCentreDefaultsKeepTheKeptAside();

private:
    // Ends in a slash because callers append file names directly.
    QString Folder() const { return m_dir->path() + "/演示快递/"; }
    QString Ini() const { return Folder() + "template.ini"; }
    // Writes the groups, sizes as stated (-1: the records'), and the picture.
    void WriteTemplate(const Groups &groups, const QMap<QString, int> &stated = {}, const QString &info = {});

    // Replaced by init before every test function and data row, which deletes the previous folder
    // with its files.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_WaybillTemplateFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(Folder()));
}

// A failed check in here leaves only this helper; the calling test goes on with whatever was
// written so far.
void tst_WaybillTemplateFile::WriteTemplate(const Groups &groups, const QMap<QString, int> &stated,
                                            const QString &info)
{
    {
        // The inner block destroys the QSettings before the file is appended to as plain text, so
        // the two never hold it at once.
        QSettings ini(Ini(), IniTextFormat::Format());
        for (auto group = groups.cbegin(); group != groups.cend(); ++group)
            TemplateItemEntry::WriteGroup(ini, group.key(), group.value());
        // Has to follow WriteGroup to replace the size stored there. This makes files whose size
        // disagrees with their records, such as 2 over four records.
        for (auto size = stated.cbegin(); size != stated.cend(); ++size)
            ini.setValue(size.key() + "/size", size.value());
        ini.setValue("Info/Width", 100);
        ini.setValue("Info/Height", 180);
        ini.sync();
        QCOMPARE(ini.status(), QSettings::NoError);
    }
    if (!info.isEmpty()) {
        // The appended text opens a second [Info] section whose keys win over those written above:
        // "Width=100.5" gives 100.5*180, the height staying 180. Plain text also brings values
        // such as "inf" into the file as spelled.
        QFile file(Ini());
        QVERIFY(file.open(QIODevice::Append));
        file.write(info.toUtf8());
    }
    // Opening for writing creates an empty picture. That is enough for Load, which needs the file
    // to exist.
    QFile picture(Folder() + "template.jpg");
    QVERIFY(picture.open(QIODevice::WriteOnly));
}

void tst_WaybillTemplateFile::recordsFollowTheEditorsRules_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("inFile");
    QTest::addColumn<int>("statedSize");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("keptAside");
    QTest::addColumn<QStringList>("notices");

    const QStringList receivers{"receiveAddr=收件人地址", "receiveCity=收件人所在城市", "receiveMobile=收件人手机号码",
                                "receiveName=收件人姓名"};
    // A stated size of 2 does not cut off further records: four entries under it load as four, two
    // as two. A stated 3 does limit, and three of the four are read.
    QTest::newRow("stated 2 reads four") << 0 << "Receiver" << receivers << 2 << receivers << QStringList()
                                         << QStringList();
    QTest::newRow("stated 2 of two entries") << 0 << "Receiver" << QStringList(receivers.mid(0, 2)) << 2 << QStringList(receivers.mid(0, 2))
                                             << QStringList() << QStringList();
    QTest::newRow("stated 3 reads three") << 0 << "Receiver" << receivers << 3 << QStringList(receivers.mid(0, 3))
                                          << QStringList() << QStringList();
    QTest::newRow("commodity number short text kept")
        << 0 << "CommodityInfo" << QStringList{"commodityNo=货号:数量"} << -1 << QStringList{"commodityNo=货号:数量"}
        << QStringList() << QStringList();
    // One trailing blank makes the text differ from "货号:数量", so the longer caption replaces it.
    QTest::newRow("commodity number other text")
        << 0 << "CommodityInfo" << QStringList{"commodityNo=货号:数量 "} << -1
        << QStringList{"commodityNo=货号(颜色 尺码):数量"} << QStringList() << QStringList();
    // commodityName vanishes altogether: it is neither shown nor kept aside, and no notice is
    // given.
    QTest::newRow("commodity name dropped")
        << 0 << "CommodityInfo" << QStringList{"commodityName=商品名称", "num=数量/总计", "orderId=订单号"} << -1
        << QStringList{"num=数量/总计", "orderId=订单号"} << QStringList() << QStringList();
    // For user type 2 the captions are replaced by type, even with blanks around the old text, and
    // the hidden state survives. receivePostcode and remark leave the group for keptAside with
    // text and state unchanged, so that Save can write them back.
    QTest::newRow("sorting centre captions")
        << 2 << "Receiver"
        << QStringList{"receiveName=收件人姓名!", "receivePostcode=收件人邮编", "receiveAddr= 收件人地址 ", "remark=备注!"}
        << -1 << QStringList{"receiveName=联系人!", "receiveAddr=分拣中心地址"}
        << QStringList{"receivePostcode=收件人邮编", "remark=备注!"} << QStringList();
    QTest::newRow("QSAL like QSB") << 5 << "Receiver" << QStringList{"receiveMobile=收件人手机号码"} << -1
                                   << QStringList{"receiveMobile=电话"} << QStringList() << QStringList();
    QTest::newRow("consumer captions kept for QSA")
        << 0 << "Receiver" << QStringList{"receivePostcode=收件人邮编"} << -1
        << QStringList{"receivePostcode=收件人邮编"} << QStringList() << QStringList();
    // A hidden unknown field stays in the group and still raises the notice, which quotes its text
    // and not its type.
    QTest::newRow("unknown sender field shown with a notice")
        << 0 << "SenderInfo" << QStringList{"senderFax=发件人传真!", "senderName=发件人姓名"} << -1
        << QStringList{"senderFax=发件人传真!", "senderName=发件人姓名"} << QStringList()
        << QStringList{"演示快递模板不支持发件人传真信息！"};
    QTest::newRow("texts of the other group without notice")
        << 0 << "OtherInfo" << QStringList{"otherMsg=自己写的", "otherMsg_order_remark=订单备注", "otherMsg_new=新"}
        << -1 << QStringList{"otherMsg=自己写的", "otherMsg_order_remark=订单备注", "otherMsg_new=新"}
        << QStringList() << QStringList();
}

void tst_WaybillTemplateFile::recordsFollowTheEditorsRules()
{
    QFETCH(int, userType);
    QFETCH(QString, group);
    QFETCH(QStringList, inFile);
    QFETCH(int, statedSize);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, keptAside);
    QFETCH(QStringList, notices);

    QMap<QString, int> stated;
    if (statedSize >= 0)
        stated.insert(group, statedSize);
    WriteTemplate({{group, Records(inFile)}}, stated);

    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", userType);
    QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
    // Load lists more groups than the one written, so the group is looked up by key. If it were
    // absent, read would stay empty and the comparison fail, as every row expects at least one
    // shown record.
    QStringList read;
    for (const WaybillTemplateFile::Group &loadedGroup : loaded.groups) {
        if (loadedGroup.key == group)
            read = Entries(loadedGroup.items);
    }
    QCOMPARE(read, shown);
    QCOMPARE(Entries(loaded.keptAside), keptAside);
    QCOMPARE(loaded.notices, notices);
}

void tst_WaybillTemplateFile::infoGivesSizeTextAndTree_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<bool>("treeEnabled");

    QTest::newRow("whole") << "" << "100*180" << true;
    QTest::newRow("half") << "Width=100.5\nLogisticsId=463\n" << "100.5*180" << true;
    // LogisticsId 2087 turns the field tree off, while 463 in the row above leaves it on.
    QTest::newRow("company 2087") << "LogisticsId=2087\n" << "100*180" << false;
}

void tst_WaybillTemplateFile::infoGivesSizeTextAndTree()
{
    QFETCH(QString, info);
    QFETCH(QString, sizeText);
    QFETCH(bool, treeEnabled);

    WriteTemplate({}, {}, info.isEmpty() ? QString() : "[Info]\n" + info);
    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
    QCOMPARE(loaded.SizeText(), sizeText);
    QCOMPARE(loaded.FieldTreeEnabled(), treeEnabled);
}

void tst_WaybillTemplateFile::missingFilesLoadNothing_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("error");

    QTest::newRow("picture") << "template.jpg" << "图片 %1 不存在！";
    QTest::newRow("file") << "template.ini" << "配置文件 %1 不存在！";
}

void tst_WaybillTemplateFile::missingFilesLoadNothing()
{
    QFETCH(QString, removed);
    QFETCH(QString, error);

    // The ini file holds a record, so empty groups after the removal come from the missing file
    // and not from an empty template.
    WriteTemplate({{"SenderInfo", Records({"senderName=发件人姓名"})}});
    QVERIFY(QFile::remove(Folder() + removed));
    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    QCOMPARE(loaded.error, error.arg(Folder() + removed));
    QVERIFY(loaded.groups.isEmpty());
}

void tst_WaybillTemplateFile::paperBeyondTheFormsIsRefused_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("refusal");

    // Both directions accept 999.9, while a height of 1000 is already refused. An infinite width
    // is refused as well and appears as "inf" in the text.
    QTest::newRow("largest the forms take") << "Width=999.9\nHeight=999.9\n" << "";
    QTest::newRow("wide") << "Width=5000\n" << "模板演示快递的纸张5000*180毫米超出打印机可用的范围！";
    QTest::newRow("tall") << "Height=1000\n" << "模板演示快递的纸张100*1000毫米超出打印机可用的范围！";
    QTest::newRow("endless") << "Width=inf\nHeight=8000\n" << "模板演示快递的纸张inf*8000毫米超出打印机可用的范围！";
}

void tst_WaybillTemplateFile::paperBeyondTheFormsIsRefused()
{
    QFETCH(QString, info);
    QFETCH(QString, refusal);

    WriteTemplate({{"SenderInfo", Records({"senderName=发件人姓名"})}}, {}, "[Info]\n" + info);
    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    // The refusal is repeated in error, so a caller that checks only error stops too. Groups are
    // empty exactly when the paper is refused.
    QCOMPARE(loaded.refusal, refusal);
    QCOMPARE(loaded.error, refusal);
    QCOMPARE(loaded.groups.isEmpty(), !refusal.isEmpty());
}

void tst_WaybillTemplateFile::groupsComeInTheTreesOrder()
{
    // For user type 2 the written CommodityInfo is not listed, while Receiver and OtherInfo are
    // listed without records although the file lacks them.
    WriteTemplate({{"CommodityInfo", Records({"num=数量"})}, {"SenderInfo", Records({"senderName=发件人姓名"})}});
    QStringList keys;
    for (const WaybillTemplateFile::Group &group : WaybillTemplateFile::Load(Folder(), "演示快递", 2).groups)
        keys << group.key + '=' + QString::number(group.items.size());
    QCOMPARE(keys, QStringList({"SenderInfo=1", "Receiver=0", "OtherInfo=0"}));
}

void tst_WaybillTemplateFile::saveWritesWhatTheCanvasHolds()
{
    WriteTemplate({{"CommodityInfo", Records({"commodityName=商品名称", "num=数量/总计", "orderId=订单号"})},
                   {"OtherInfo", Records({"otherMsg_should_pay=应付金额", "otherMsg=第一段", "otherMsg=第二段",
                                          "otherMsg_order_remark=订单备注", "otherMsg_seller_remark=卖家备注"})}});
    WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    // Save takes a map by group key and not the list Load returns, so the loaded items are copied
    // over and then edited.
    Groups canvas;
    for (const WaybillTemplateFile::Group &group : loaded.groups)
        canvas.insert(group.key, group.items);
    // Hidden on the canvas: a field, a custom text (deleted), the order remark.
    canvas["OtherInfo"][0].show = false;
    canvas["OtherInfo"][1].show = false;
    canvas["OtherInfo"][3].show = false;

    QVERIFY(WaybillTemplateFile::Save(Ini(), canvas, {}, 0));
    // Hiding has two outcomes: otherMsg_should_pay stays in the file marked hidden, whereas the
    // hidden otherMsg and otherMsg_order_remark are not written. Five records become three, and
    // "第二段" moves up from third to second.
    QCOMPARE(FileEntries(Ini(), "OtherInfo"),
             QStringList({"otherMsg_should_pay=应付金额!", "otherMsg=第二段", "otherMsg_seller_remark=卖家备注"}));
    QSettings ini(Ini(), IniTextFormat::Format());
    // Records are numbered from 1, so after three were saved the old fourth must be gone.
    QVERIFY(!ini.contains("OtherInfo/4/type"));
    QCOMPARE(FileEntries(Ini(), "CommodityInfo"), QStringList({"num=数量/总计", "orderId=订单号"}));
    QCOMPARE(ini.value("Info/Width").toInt(), 100);
}

void tst_WaybillTemplateFile::sortingCentreSavesConsumerCaptions()
{
    WriteTemplate({{"Receiver", Records({"receiveName=收件人姓名", "receivePostcode=收件人邮编!", "receiveAddr=收件人地址"})},
                   {"CommodityInfo", Records({"num=数量/总计"})}});
    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 2);
    Groups canvas;
    for (const WaybillTemplateFile::Group &group : loaded.groups)
        canvas.insert(group.key, group.items);
    // Index 1 is receiveAddr and not receivePostcode, because Load has moved the postcode to
    // keptAside.
    canvas["Receiver"][1].show = false;

    QVERIFY(WaybillTemplateFile::Save(Ini(), canvas, loaded.keptAside, 2));
    // Save turns the captions of user type 2 back into the consumer ones, 联系人 into 收件人姓名, and
    // appends the records kept aside after those of the canvas.
    QCOMPARE(FileEntries(Ini(), "Receiver"),
             QStringList({"receiveName=收件人姓名", "receiveAddr=收件人地址!", "receivePostcode=收件人邮编!"}));
    QSettings ini(Ini(), IniTextFormat::Format());
    // The postcode was the second input record, so x 10 shows that it returns with its own
    // position although it is now third.
    QCOMPARE(ini.value("Receiver/3/x").toInt(), 10);
    // CommodityInfo is not loaded for user type 2 and so is missing from the canvas; Save has to
    // leave such a group as it is.
    QCOMPARE(FileEntries(Ini(), "CommodityInfo"), QStringList({"num=数量/总计"}));
}

void tst_WaybillTemplateFile::savedShortGroupComesBackAsSaved()
{
    WriteTemplate({{"CommodityInfo", Records({"commodityName=商品名称", "num=数量/总计", "orderId=订单号"})}});
    const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    Groups canvas;
    for (const WaybillTemplateFile::Group &group : loaded.groups)
        canvas.insert(group.key, group.items);
    // Two of three records remain, and 2 is the very size that does not limit reading. A third
    // record left in the file would turn up again on the second Load.
    QVERIFY(WaybillTemplateFile::Save(Ini(), canvas, {}, 0));

    const WaybillTemplateFile::Loaded again = WaybillTemplateFile::Load(Folder(), "演示快递", 0);
    QCOMPARE(Entries(again.groups.at(2).items), QStringList({"num=数量/总计", "orderId=订单号"}));
    QVERIFY(again.notices.isEmpty());
}

void tst_WaybillTemplateFile::unwritableFileIsTold()
{
    WriteTemplate({{"SenderInfo", Records({"senderName=发件人姓名"})}});
    Groups canvas{{"SenderInfo", Records({"senderName=发件人姓名!"})}};
    // A folder that cannot hold the file, whoever runs the test.
    const QString nowhere = Folder() + "template.jpg/template.ini";
    // template.jpg is a plain file made by WriteTemplate, so no path below it can be created.
    QVERIFY(!WaybillTemplateFile::Save(nowhere, canvas, {}, 0));
    QVERIFY(!WaybillTemplateFile::WriteDefaultItems(nowhere, 0, {}));
    const QString folderInTheWay = Folder() + "in the way";
    QVERIFY(QDir().mkpath(folderInTheWay));
    QVERIFY(!WaybillTemplateFile::Save(folderInTheWay, canvas, {}, 0));
    QCOMPARE(WaybillTemplateFile::WriteFailedText(), QString("无法写入配置文件！"));

    QVERIFY(QFile::setPermissions(Ini(), QFile::ReadOwner));
    // An account with full rights can write in spite of the permission bits, so this part runs
    // only where the file really is read-only. The canvas record is hidden and the stored one
    // visible, so a visible entry afterwards proves that nothing was written.
    if (!QFileInfo(Ini()).isWritable()) {
        QVERIFY(!WaybillTemplateFile::Save(Ini(), canvas, {}, 0));
        QCOMPARE(FileEntries(Ini(), "SenderInfo"), QStringList{"senderName=发件人姓名"});
    }
}

void tst_WaybillTemplateFile::defaultItemsLieOnAGrid()
{
    QVERIFY(WaybillTemplateFile::WriteDefaultItems(Ini(), 0, {}));
    QSettings ini(Ini(), IniTextFormat::Format());
    QList<TEMPLATE_ITEM_INFO> all;
    for (const QString &group : QStringList{"CommodityInfo", "OtherInfo", "Receiver", "SenderInfo"})
        all += TemplateItemEntry::ReadGroup(ini, group);
    QCOMPARE(all.size(), 22);
    QCOMPARE(all.first().type, QString("commodityNo"));
    // Six boxes of 100 by 40 fill a row. Counted from 0 across the groups in the order above, box
    // n lies at x = 10 + 100 * (n % 6) and y = 10 + 40 * (n / 6): box 6 at 10,50 and the last, box
    // 21, at 310,130.
    QCOMPARE(QPoint(all.first().x, all.first().y), QPoint(10, 10));
    QCOMPARE(QPoint(all.at(5).x, all.at(5).y), QPoint(510, 10));
    QCOMPARE(QPoint(all.at(6).x, all.at(6).y), QPoint(10, 50));
    const TEMPLATE_ITEM_INFO last = all.last();
    QCOMPARE(last.type, QString("senderUnit"));
    QCOMPARE(last.text, QString("发件人单位名称"));
    QCOMPARE(QPoint(last.x, last.y), QPoint(310, 130));
    QCOMPARE(QSize(int(last.width), int(last.height)), QSize(100, 40));
    QVERIFY(last.show && last.FontBold && !last.FontItalic && !last.FontUnderline);
    QCOMPARE(last.FontName + QString::number(last.FontSize) + '/' + QString::number(last.FontLetterSpace),
             QString("宋体12/100"));
    QVERIFY(!ini.childGroups().contains("Info"));
    QVERIFY(WaybillTemplateFile::WriteDefaultItems(QString(), 0, {}));
}

void tst_WaybillTemplateFile::sortingCentreDefaultsKeepTheKeptAside()
{
    const QList<TEMPLATE_ITEM_INFO> kept = Records({"receivePostcode=收件人邮编", "remark=备注"});
    QVERIFY(WaybillTemplateFile::WriteDefaultItems(Ini(), 2, kept));
    // The kept records were passed as visible but are stored hidden, after the four default
    // receivers. Those carry the consumer captions although the user type is 2.
    QCOMPARE(FileEntries(Ini(), "Receiver"),
             QStringList({"receiveAddr=收件人地址", "receiveCity=收件人所在城市", "receiveMobile=收件人手机号码",
                          "receiveName=收件人姓名", "receivePostcode=收件人邮编!", "remark=备注!"}));
    QSettings ini(Ini(), IniTextFormat::Format());
    // Without CommodityInfo the boxes start with OtherInfo. Counted from 0, the last kept record
    // is box 11 in column 5 of row 1, so the grid replaces the position it had from Records.
    QVERIFY(!ini.childGroups().contains("CommodityInfo"));
    // OtherInfo's six come first: the last kept record is the twelfth box.
    QCOMPARE(QPoint(ini.value("Receiver/6/x").toInt(), ini.value("Receiver/6/y").toInt()), QPoint(510, 50));
    QCOMPARE(TemplateItemEntry::GroupSize(ini, "SenderInfo"), 7);
}

QTEST_GUILESS_MAIN(tst_WaybillTemplateFile)
#include "tst_WaybillTemplateFile.moc"
