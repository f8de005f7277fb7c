/*
 * Tests how slip template records are loaded for editing and written back, on the real
 * InvoiceTemplateStore in a temporary folder. A test puts a template there through the fixture,
 * loads a group or saves a canvas through SlipTemplateRecords, and then looks at the result. The
 * store is one shared instance that keeps records in memory, so the tests call Reload() before
 * they check what has reached the disk. For the same reason init() and cleanup() both clear it.
 */
#include "TradePlugin/templatefiles/SlipTemplateRecords.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LogCapture.h"
#include "support/SlipTemplateFixture.h"

#include <QProcess>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::network::config::OverrideAppDirPath;
using Fixture = Zentrova::test::SlipTemplateFixture;

namespace {

// The template that the tests load and save.
const char kShown[] = "发货单";
// A second template, there to show that work on kShown leaves its neighbour alone.
const char kOther[] = "备用单";

// Puts an item into one line, such as "Price field 40,30 150x26 shown", so that a failed
// comparison is readable. The arg() calls fill the lowest remaining place marker, so their order
// has to follow the numbers.
QString Describe(const SlipTemplateRecords::LoadedItem &loaded)
{
    // Indexed by the value of the role, so the words must stay in the order of the enum.
    static const char *const roles[] = {"field", "unsupported", "free text", "missing"};
    const TEMPLATE_ITEM_INFO &r = loaded.record;
    return QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
        .arg(r.type, QLatin1String(roles[int(loaded.role)]))
        .arg(r.x)
        .arg(r.y)
        .arg(r.width)
        .arg(r.height)
        .arg(r.show ? "shown" : "hidden");
}

} // namespace

// Lets the type serve as a test data column, for addColumn and QFETCH.
Q_DECLARE_METATYPE(SlipFieldCatalogue::GroupRecords)

// The slip template editor's records over a real store in a temporary
// folder: what a group loads, what saving writes, new templates and sizes.
class tst_SlipTemplateRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupLoadsRecordsThenMissingFields_data();
    void groupLoadsRecordsThenMissingFields();
    void unsupportedFieldIsLoggedOncePerRecord();
    void fieldWithoutTextStaysWithoutText();
    void missingFieldsAreSavedHidden();
    void savingDropsDeletedFreeTextsAndKeepsHiddenFields();
    void savingKeepsTheChangedPaperOfTheShownTemplate();
    void nameWithoutRecordWritesNothing();
    void unwritableTemplateTellsItWasNotWritten();
    void newTemplateIsWrittenWithTheDefaultLayout();

private:
    // Replaced by each init(), which removes the folder of the test before; cleanup() leaves the
    // folder in place.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_SlipTemplateRecords::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The path and the user are set before a test touches the store, so that its files land in the
    // temporary folder.
    OverrideAppDirPath(m_dir->path());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slipeditor"));
    InvoiceTemplateStore::Instance()->Clear();
}

void tst_SlipTemplateRecords::cleanup()
{
    InvoiceTemplateStore::Instance()->Clear();
    OverrideAppDirPath(QString());
}

// Stored items have the fixture's frame 40,30 150x26, while filled-in ones have 10,10 117x46, so
// each line shows where its item came from. Stored records come first in their own order, and the
// missing amounts follow.
void tst_SlipTemplateRecords::groupLoadsRecordsThenMissingFields_data()
{
    QTest::addColumn<SlipFieldCatalogue::GroupRecords>("stored");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("client info without both amounts")
        << SlipFieldCatalogue::GroupRecords{{"ClientInfo", {Fixture::Item("Price"), Fixture::Item("OrderId", false)}}}
        << "ClientInfo"
        << QStringList{"Price field 40,30 150x26 shown", "OrderId field 40,30 150x26 hidden",
                       "Freight missing 10,10 117x46 hidden", "OrderSellerPrice missing 10,10 117x46 hidden"};
    // Only the amount that is lacking is added, so a stored one is not doubled.
    QTest::newRow("client info with one amount")
        << SlipFieldCatalogue::GroupRecords{{"ClientInfo", {Fixture::Item("OrderSellerPrice")}}} << "ClientInfo"
        << QStringList{"OrderSellerPrice field 40,30 150x26 shown", "Freight missing 10,10 117x46 hidden"};
    // The amounts are added even when the template has no such group at all.
    QTest::newRow("client info group lacking")
        << SlipFieldCatalogue::GroupRecords{{"Header", {Fixture::Item("QXLogo")}}} << "ClientInfo"
        << QStringList{"Freight missing 10,10 117x46 hidden", "OrderSellerPrice missing 10,10 117x46 hidden"};
    // A field of another group is not dropped. It keeps its frame and its shown or hidden state
    // and is only marked as unsupported.
    QTest::newRow("header of another type")
        << SlipFieldCatalogue::GroupRecords{{"Header",
                                             {Fixture::Item("QXLogo"), Fixture::Item("OrderId"),
                                              Fixture::Item("Price", false)}}}
        << "Header"
        << QStringList{"QXLogo field 40,30 150x26 shown", "OrderId unsupported 40,30 150x26 shown",
                       "Price unsupported 40,30 150x26 hidden"};
    // In this group the key does not matter: "Phone" is a client field elsewhere but counts as
    // free text here.
    QTest::newRow("free texts")
        << SlipFieldCatalogue::GroupRecords{{"OtherInfo", {Fixture::Item("otherMsg"), Fixture::Item("Phone")}}}
        << "OtherInfo" << QStringList{"otherMsg free text 40,30 150x26 shown", "Phone free text 40,30 150x26 shown"};
    // Only the client group is filled up; another group that is lacking loads as an empty list.
    QTest::newRow("goods group lacking") << SlipFieldCatalogue::GroupRecords{{"Header", {Fixture::Item("QXLogo")}}}
                                         << "WaresInfo" << QStringList();
}

void tst_SlipTemplateRecords::groupLoadsRecordsThenMissingFields()
{
    QFETCH(SlipFieldCatalogue::GroupRecords, stored);
    QFETCH(QString, group);
    QFETCH(QStringList, loaded);
    QVERIFY(Fixture::Store(kShown, stored));
    QStringList got;
    for (const SlipTemplateRecords::LoadedItem &item : SlipTemplateRecords::LoadGroupItems(kShown, group))
        got << Describe(item);
    QCOMPARE(got, loaded);
}

void tst_SlipTemplateRecords::unsupportedFieldIsLoggedOncePerRecord()
{
    // Set up before the load so that the messages logged by it are captured.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    QVERIFY(Fixture::Store(kShown,
                           {{"Header", {Fixture::Item("QXLogo"), Fixture::Item("OrderId"), Fixture::Item("Phone")}}}));
    SlipTemplateRecords::LoadGroupItems(kShown, "Header");
    const QByteArray text = log.Text();
    // Counted in the UTF-8 bytes of the log. One load has to give one message for each foreign
    // field, and the header's own field must not be mentioned.
    QCOMPARE(text.count(SlipTemplateRecords::UnsupportedText(kShown, "OrderId：").toUtf8()), 1);
    QCOMPARE(text.count(SlipTemplateRecords::UnsupportedText(kShown, "Phone：").toUtf8()), 1);
    QVERIFY(log.Has("ERROR", "trade", "发货单模板不支持OrderId：信息！"));
    QVERIFY(!text.contains("QXLogo"));
}

// As the installed default template keeps its fields: loaded and saved
// again, template.ini holds no text for them.
void tst_SlipTemplateRecords::fieldWithoutTextStaysWithoutText()
{
    TEMPLATE_ITEM_INFO orderId = Fixture::Item("OrderId");
    orderId.text.clear();
    TEMPLATE_ITEM_INFO heading = Fixture::Item("ClientInfo");
    heading.text.clear();
    QVERIFY(Fixture::Store(kShown, {{"ClientInfo", {orderId, heading, Fixture::Item("Phone")}}}));
    SlipFieldCatalogue::GroupRecords canvas;
    QStringList texts;
    for (const SlipTemplateRecords::LoadedItem &item : SlipTemplateRecords::LoadGroupItems(kShown, "ClientInfo")) {
        texts << item.record.text;
        canvas["ClientInfo"] << item.record;
    }
    const QStringList stored{QString(), QString(), Fixture::Item("Phone").text};
    // Loading adds the two missing amounts after the three stored records. They do have sample
    // texts, so only the first three entries are compared.
    QCOMPARE(texts.mid(0, 3), stored);
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, canvas), SlipTemplateRecords::SaveResult::Saved);
    // Drops what the store has in memory, so the texts below come from the written file.
    InvoiceTemplateStore::Instance()->Reload();
    QStringList saved;
    const INVOICE_TEMPLATE_INFO *read = InvoiceTemplateStore::Instance()->FindTemplate(kShown);
    QVERIFY(read);
    for (const TEMPLATE_ITEM_INFO &record : read->groups.value("ClientInfo"))
        saved << record.text;
    QCOMPARE(saved.mid(0, 3), stored);
}

void tst_SlipTemplateRecords::missingFieldsAreSavedHidden()
{
    QVERIFY(Fixture::Store(kShown, {{"ClientInfo", {Fixture::Item("Price")}}}));
    SlipFieldCatalogue::GroupRecords canvas;
    for (const SlipTemplateRecords::LoadedItem &item : SlipTemplateRecords::LoadGroupItems(kShown, "ClientInfo"))
        canvas["ClientInfo"] << item.record;
    // The canvas holds Price and the two amounts that loading added, and all three must be saved.
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, canvas), SlipTemplateRecords::SaveResult::Saved);
    InvoiceTemplateStore::Instance()->Reload();
    const QList<TEMPLATE_ITEM_INFO> saved =
        InvoiceTemplateStore::Instance()->FindTemplate(kShown)->groups.value("ClientInfo");
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved.at(1).type, QString("Freight"));
    QCOMPARE(saved.at(2).type, QString("OrderSellerPrice"));
    for (int i = 1; i < 3; ++i) {
        QVERIFY(!saved.at(i).show);
        QCOMPARE(QRect(saved.at(i).x, saved.at(i).y, int(saved.at(i).width), int(saved.at(i).height)),
                 QRect(10, 10, 117, 46));
    }
    QCOMPARE(saved.at(1).text, QString::fromUtf8("运费：\n\t\xEF\xBF\xA5XXX.XX元"));
    // Now that the file holds Freight, it loads as an ordinary field and no longer as a missing
    // one.
    QVERIFY(SlipTemplateRecords::LoadGroupItems(kShown, "ClientInfo").at(1).role == SlipTemplateRecords::Role::Field);
}

void tst_SlipTemplateRecords::savingDropsDeletedFreeTextsAndKeepsHiddenFields()
{
    QVERIFY(Fixture::Store(kShown, {{"Header", {Fixture::Item("QXLogo")}}}));
    TEMPLATE_ITEM_INFO kept = Fixture::Item("otherMsg");
    kept.text = QStringLiteral("谢谢惠顾");
    // A hidden item means two things here. A hidden catalogue field is saved as hidden, while a
    // hidden free text is one that was deleted and is left out.
    const SlipFieldCatalogue::GroupRecords canvas{
        {"Header", {Fixture::Item("QXLogo", false), Fixture::Item("ShoppingList")}},
        {"OtherInfo", {Fixture::Item("otherMsg", false), kept}},
    };
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, canvas), SlipTemplateRecords::SaveResult::Saved);
    InvoiceTemplateStore::Instance()->Reload();
    const INVOICE_TEMPLATE_INFO *saved = InvoiceTemplateStore::Instance()->FindTemplate(kShown);
    QVERIFY(saved);
    QCOMPARE(saved->groups.value("Header").size(), 2);
    QVERIFY(!saved->groups.value("Header").at(0).show);
    // Of the two free texts only the visible one is left, told apart by its text because both have
    // the same type.
    QCOMPARE(saved->groups.value("OtherInfo").size(), 1);
    QCOMPARE(saved->groups.value("OtherInfo").at(0).text, QString("谢谢惠顾"));

    // A template whose free texts were all deleted keeps no such group.
    QCOMPARE(SlipTemplateRecords::SaveTemplate(
                 kShown, {{"Header", {Fixture::Item("QXLogo")}}, {"OtherInfo", {Fixture::Item("otherMsg", false)}}}),
             SlipTemplateRecords::SaveResult::Saved);
    InvoiceTemplateStore::Instance()->Reload();
    // The record is looked up again after the reload instead of using the earlier pointer, which
    // belongs to the records from before it.
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate(kShown)->groups.keys(), QStringList{"Header"});
}

void tst_SlipTemplateRecords::savingKeepsTheChangedPaperOfTheShownTemplate()
{
    QVERIFY(Fixture::Store(kShown, {{"Header", {Fixture::Item("QXLogo")}}}));
    QVERIFY(Fixture::Store(kOther, {{"Header", {Fixture::Item("ShoppingList")}}}, 100));
    // Taken before the size changes, to show that ChangeTemplateSize alters only the record in
    // memory and writes no file.
    const Zentrova::test::FileTree before = Fixture::Folder(kShown);
    QVERIFY(SlipTemplateRecords::ChangeTemplateSize(kShown, 95.5, 120));
    QCOMPARE(Fixture::Folder(kShown), before);
    // 95.5 can be held exactly by a float, so comparing for equality is sound.
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate(kShown)->width, 95.5f);
    const Zentrova::test::FileTree other = Fixture::Folder(kOther);
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, {{"Header", {Fixture::Item("QXLogo")}}}),
             SlipTemplateRecords::SaveResult::Saved);
    // After this the size can only come from the disk, which proves that SaveTemplate took the
    // changed paper from the record; the canvas passed to it holds no size.
    InvoiceTemplateStore::Instance()->Reload();
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate(kShown)->width, 95.5f);
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate(kShown)->height, 120.f);
    // Saving one template must not rewrite the files of another.
    QCOMPARE(Fixture::Folder(kOther), other);
}

void tst_SlipTemplateRecords::nameWithoutRecordWritesNothing()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    QVERIFY(Fixture::Store(kOther, {{"Header", {Fixture::Item("ShoppingList")}}}));
    // The whole temporary folder is compared, so a new file or folder anywhere in it would show.
    const Zentrova::test::FileTree before = Zentrova::test::ReadTree(m_dir->path());
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, {{"Header", {Fixture::Item("QXLogo")}}}),
             SlipTemplateRecords::SaveResult::NoRecord);
    QVERIFY(!SlipTemplateRecords::ChangeTemplateSize(kShown, 100, 100));
    QCOMPARE(Zentrova::test::ReadTree(m_dir->path()), before);
    QVERIFY(log.Has("ERROR", "trade", "配置文件 发货单 不存在！"));
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    // The failed calls must not leave an entry for the unknown name in the store either.
    QVERIFY(!names.contains(kShown));
}

void tst_SlipTemplateRecords::unwritableTemplateTellsItWasNotWritten()
{
    QVERIFY(Fixture::Store(kShown, {{"Header", {Fixture::Item("QXLogo")}}}));
    // Looked up while the file still exists, so the record is known and the save fails at writing
    // instead of ending in NoRecord.
    QVERIFY(InvoiceTemplateStore::Instance()->FindTemplate(kShown));
    // A folder in the place of the file stops writing even for the superuser.
    QVERIFY(QFile::remove(Fixture::IniPath(kShown)));
    QVERIFY(QDir().mkpath(Fixture::IniPath(kShown)));
    QCOMPARE(SlipTemplateRecords::SaveTemplate(kShown, {{"Header", {Fixture::Item("QXLogo", false)}}}),
             SlipTemplateRecords::SaveResult::NotWritten);
}

void tst_SlipTemplateRecords::newTemplateIsWrittenWithTheDefaultLayout()
{
    QVERIFY(SlipTemplateRecords::CreateNewTemplate("新模板", 100, 140));
    QProcess python;
    // The file is read with Python's configparser, so a mistake shared by the store's own writer
    // and reader cannot hide. Setting optionxform to str keeps the case of the keys, which would
    // otherwise be lowered, and interpolation is off so that a percent sign stays plain text. List
    // entries are read by keys made of a number from 1, a backslash and the field name, with the
    // count under "size".
    python.start("/usr/bin/python3", {"-c",
                                      "import configparser, sys\n"
                                      "c = configparser.ConfigParser(interpolation=None)\n"
                                      "c.optionxform = str\n"
                                      "c.read(sys.argv[1], encoding='utf-8')\n"
                                      "out = [c['Info']['TemplateName'], c['Info']['Width'], c['Info']['Height']]\n"
                                      "for g in ('Header', 'ClientInfo', 'WaresInfo'):\n"
                                      "    s = c[g]\n"
                                      "    out.append(g + ':' + s['size'])\n"
                                      "    for i in range(1, int(s['size']) + 1):\n"
                                      "        k = str(i) + '\\\\'\n"
                                      "        if s[k + 'type'] in ('Price', 'Freight', 'BillInfo', 'WaresInfo'):\n"
                                      "            out.append(','.join(s[k + n] for n in ('type', 'x', 'y', 'width',"
                                      " 'height', 'show', 'FontBold')))\n"
                                      "out.append(str(c.has_section('OtherInfo')))\n"
                                      "sys.stdout.buffer.write('|'.join(out).encode('utf-8'))\n",
                                      Fixture::IniPath("新模板")});
    QVERIFY(python.waitForFinished());
    // The frames are those of a 3-column grid, as for any 100 mm paper: Price and Freight at x =
    // 250 and the goods heading in row 11, at 10 + 11 * 26 = 296. The final False says that no
    // empty "OtherInfo" section was written. If the script fails, the output is empty and the
    // comparison fails.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()),
             QString("新模板|100|140|Header:2|ClientInfo:15|Price,250,10,120,52,true,false|"
                     "Freight,250,62,120,52,true,false|BillInfo,10,218,120,52,true,false|WaresInfo:2|"
                     "WaresInfo,10,296,120,26,true,true|False"));
    InvoiceTemplateStore::Instance()->Reload();
    const INVOICE_TEMPLATE_INFO *read = InvoiceTemplateStore::Instance()->FindTemplate("新模板");
    QVERIFY(read);
    // The line break, the tab and the sign in the sample text must survive the way through the
    // file.
    QCOMPARE(read->groups.value("ClientInfo").at(0).text, QString::fromUtf8("应收金额：\n\t\xEF\xBF\xA5XXX.XX元"));
}

// These tests open no window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_SlipTemplateRecords)
#include "tst_SlipTemplateRecords.moc"
