/*
 * Drives the process-wide InvoiceTemplateStore against real files below a temporary application
 * folder. init() gives every test a fresh folder, the user u1, an emptied store and one installed
 * default template. The tests then write template.ini files into the user's slip folder and check
 * what the store lists, loads, saves, restores or deletes. The store loads on the first query and
 * keeps its records, so a file has to be written before that query or be followed by Reload().
 * Refused operations are checked by comparing the whole folder tree before and after.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniTextFormat.h"
#include "platform/hubnest/CurrentUser.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <unistd.h>

using namespace Zentrova::trade;
using Zentrova::network::config::OverrideAppDirPath;

namespace {

// The one template init() installs. The store copies it to a user who has no folder of that name.
const QString kDefault = QStringLiteral("三联单自定义模板");

// Creates missing parent folders first and reports a short write as a failure, so callers can wrap
// it in QVERIFY.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The paper is 214 by 140 and the name is written as UTF-8. Text in groups is appended as it
// stands, so it has to bring its own section headers. Items use the QSettings array layout: a size
// entry, then keys counted from 1, so 1\type in the file is item 0 in the loaded list.
QByteArray SlipIni(const QString &name, const QByteArray &groups = QByteArray())
{
    return "[Info]\nTemplateName=" + name.toUtf8() + "\nWidth=214\nHeight=140\n" + groups;
}

// The slip folder lies under users/ and the uid, so this picks the folder the store works in. An
// empty uid stands for no user.
void SetUid(const QString &uid)
{
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(uid);
}

// Type and text vary, the rest is fixed. The letter space of 100 is also what an item without that
// entry reads as.
TEMPLATE_ITEM_INFO Item(const QString &type, const QString &text)
{
    TEMPLATE_ITEM_INFO item;
    item.type = type;
    item.text = text;
    item.x = 20;
    item.width = 200;
    item.height = 24;
    item.show = true;
    item.FontName = QStringLiteral("宋体");
    item.FontSize = 9;
    item.FontLetterSpace = 100;
    return item;
}

} // namespace

// The user's slip templates over real folders: seeding, order, names from
// outside, reading, writing, restoring and deleting.
class tst_InvoiceTemplateStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstUseSeedsTheDefault();
    void ownFolderOfTheDefaultNameIsKept();
    void foldersLoadInNameOrderIgnoringCase();
    void listedByTemplateNameWhenItIsAFolderName();
    void paperBeyondTheFormsIsNotListed();
    void orderAmountReadsAsAmountToCollect_data();
    void orderAmountReadsAsAmountToCollect();
    void emptyArrayMakesNoGroup();
    void itemEntries_data();
    void itemEntries();
    void savedTemplateReadsBackEverywhere();
    void savingDropsGroupsTheRecordLacks();
    void nameThatIsNoFolderIsNotSaved_data();
    void nameThatIsNoFolderIsNotSaved();
    void unwritableFolderIsNotSaved_data();
    void unwritableFolderIsNotSaved();
    void deletingAnUnloadedNameChangesNothing();
    void deletingRemovesFolderAndRecord();
    void recoverNeedsTheInstalledCopy();
    void reloadListsEachNameOnce();
    void withoutAUserNothingIsWritten();

private:
    // The u1 in the path has to match the uid set in init().
    QString Slips() const { return m_dir->filePath("users/u1/plugin/订单管理/InvoiceTemplates/"); }
    QString Installed() const { return GetSystemInvoiceTemplatesDir(); }
    // Keeps the store's own order, and loads the folders if nothing is loaded yet.
    QStringList Names() const;
    QStringList Tree() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_InvoiceTemplateStore::init()
{
    // Runs for each data row too, so no row sees files of the row before; the reset deletes the
    // previous folder.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // Comes before any path is built, so that the files below land in the temporary folder.
    OverrideAppDirPath(m_dir->path());
    SetUid("u1");
    // The store outlives a single test, so records of the test before would otherwise still be
    // listed.
    InvoiceTemplateStore::Instance()->Clear();
    QVERIFY(WriteFile(Installed() + kDefault + "/template.ini",
                      SlipIni(kDefault, "[Header]\nsize=1\n1\\type=ShoppingList\n1\\show=true\n")));
}

// QtTest calls this after a failed test as well, so a failure leaves no records behind for the
// next one.
void tst_InvoiceTemplateStore::cleanup()
{
    InvoiceTemplateStore::Instance()->Clear();
    OverrideAppDirPath(QString());
}

QStringList tst_InvoiceTemplateStore::Names() const
{
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    return names;
}

// Every path below the application folder with its size, for "nothing changed".
QStringList tst_InvoiceTemplateStore::Tree() const
{
    QStringList tree;
    // Hidden entries and folders count too, so a stray temporary file or an empty folder left by a
    // refused call shows up.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        tree << it.filePath() + ' ' + QString::number(it.fileInfo().size());
    }
    // QDirIterator promises no order, and two listings are compared as lists.
    tree.sort();
    return tree;
}

void tst_InvoiceTemplateStore::firstUseSeedsTheDefault()
{
    // This query is the first use: u1 has no slip folder yet, so loading copies the installed
    // default there. The next check wants that copy byte for byte.
    QCOMPARE(Names(), QStringList{kDefault});
    QCOMPARE(ReadFile(Slips() + kDefault + "/template.ini"), ReadFile(Installed() + kDefault + "/template.ini"));
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate(kDefault);
    QVERIFY(info);
    QCOMPARE(info->width, 214.f);
    QCOMPARE(info->groups.value("Header").size(), 1);
    // Starts with an entry to show that the call replaces the list instead of appending to it.
    QStringList defaults{"x"};
    InvoiceTemplateStore::Instance()->GetDefaultTemplateNames(defaults);
    QCOMPARE(defaults, QStringList{kDefault});
}

void tst_InvoiceTemplateStore::ownFolderOfTheDefaultNameIsKept()
{
    // An empty folder is enough to stop the seeding, which goes by the folder and not by a
    // template.ini in it. Without that file the folder is not listed either.
    QVERIFY(QDir().mkpath(Slips() + kDefault));
    QVERIFY(WriteFile(Slips() + "mine/template.ini", SlipIni("mine")));
    QCOMPARE(Names(), QStringList{"mine"});
    QVERIFY(QDir(Slips() + kDefault).isEmpty());
}

void tst_InvoiceTemplateStore::foldersLoadInNameOrderIgnoringCase()
{
    for (const QString name : {"b", "A", "c"})
        QVERIFY(WriteFile(Slips() + name + "/template.ini", SlipIni(name)));
    QVERIFY(QDir().mkpath(Slips() + "a-without-ini"));
    // A folder without template.ini gives no record, and the Chinese default name sorts after the
    // Latin ones.
    QCOMPARE(Names(), (QStringList{"A", "b", "c", kDefault}));
}

// Saving a name with a path wrote outside the slip folder.
void tst_InvoiceTemplateStore::listedByTemplateNameWhenItIsAFolderName()
{
    QVERIFY(WriteFile(Slips() + "folder/template.ini", SlipIni("其他名字")));
    // The folder itself has an ordinary name; it is the TemplateName inside, which would lead out
    // of the slip folder, that keeps the record off the list. The next one would lead into a
    // subfolder.
    QVERIFY(WriteFile(Slips() + "escape/template.ini", SlipIni("../x")));
    QVERIFY(WriteFile(Slips() + "nested/template.ini", SlipIni("a/b")));
    // The order follows the folder names, not the listed names: "folder" comes before the default,
    // while by code point 其 would come after 三.
    QCOMPARE(Names(), (QStringList{"其他名字", kDefault}));
    QVERIFY(InvoiceTemplateStore::Instance()->FindTemplate("其他名字"));
    QVERIFY(!InvoiceTemplateStore::Instance()->FindTemplate("../x"));
}

void tst_InvoiceTemplateStore::paperBeyondTheFormsIsNotListed()
{
    QVERIFY(WriteFile(Slips() + "wide/template.ini", "[Info]\nTemplateName=wide\nWidth=5000\nHeight=140\n"));
    // Each of these two files breaks the limit in one dimension only. A side of 1000 is refused
    // and 999.9 is accepted, so the bound lies between them.
    QVERIFY(WriteFile(Slips() + "tall/template.ini", "[Info]\nTemplateName=tall\nWidth=210\nHeight=1000\n"));
    QVERIFY(WriteFile(Slips() + "largest/template.ini", "[Info]\nTemplateName=largest\nWidth=999.9\nHeight=999.9\n"));
    QCOMPARE(Names(), (QStringList{"largest", kDefault}));
    QVERIFY(!InvoiceTemplateStore::Instance()->FindTemplate("wide"));
}

void tst_InvoiceTemplateStore::orderAmountReadsAsAmountToCollect_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    // The plain literals fit the QString columns because QTestData turns a const char * into a
    // QString.
    QTest::newRow("price") << "Price" << "订单金额：" << "应收金额：";
    // Once the caption qualifies, each 订单 in it is replaced, not just the first.
    QTest::newRow("every 订单") << "Price" << "订单金额(订单)" << "应收金额(应收)";
    // Contains 订单 but not 订单金额, so it stays as stored: the longer phrase decides whether anything
    // is replaced.
    QTest::newRow("other caption") << "Price" << "订单价：" << "订单价：";
    // The same caption on another item type is left alone.
    QTest::newRow("other type") << "OrderId" << "订单金额：" << "订单金额：";
}

void tst_InvoiceTemplateStore::orderAmountReadsAsAmountToCollect()
{
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QVERIFY(WriteFile(Slips() + "t/template.ini",
                      SlipIni("t", "[ClientInfo]\nsize=1\n1\\type=" + type.toUtf8() + "\n1\\text=" + stored.toUtf8()
                                       + "\n")));
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate("t");
    QVERIFY(info);
    // value() gives a default item when the group or the item is missing, so a failed load ends in
    // a failed comparison, not an access out of range.
    QCOMPARE(info->groups.value("ClientInfo").value(0).text, read);
}

void tst_InvoiceTemplateStore::emptyArrayMakesNoGroup()
{
    // The array exists but has no items; OtherInfo must then be absent from the map, not present
    // with an empty list.
    QVERIFY(WriteFile(Slips() + "t/template.ini",
                      SlipIni("t", "[OtherInfo]\nsize=0\n[Header]\nsize=1\n1\\type=QXLogo\n")));
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate("t");
    QVERIFY(info);
    QCOMPARE(info->groups.keys(), QStringList{"Header"});
}

void tst_InvoiceTemplateStore::itemEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<QString>("fontName");
    QTest::newRow("no letter space") << QByteArray() << QByteArray("210") << 100 << "宋体";
    // A stored 0 reads as 100, the same as a missing entry, while the 150 of the next row is kept.
    // The widths differ in their spelling to cover whole and decimal numbers.
    QTest::newRow("letter space 0") << QByteArray("1\\FontLetterSpace=0\n") << QByteArray("100.0") << 100 << "宋体";
    QTest::newRow("letter space 150") << QByteArray("1\\FontLetterSpace=150\n") << QByteArray("95.5") << 150 << "宋体";
    // QSettings writes values that have no plain text form as @Variant(...). Such a font name has
    // to read as empty while the rest of the item still loads.
    QTest::newRow("encoded object") << QByteArray("1\\FontName=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QFont)\n")
                                    << QByteArray("210") << 100 << QString();
}

void tst_InvoiceTemplateStore::itemEntries()
{
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, width);
    QFETCH(int, letterSpace);
    QFETCH(QString, fontName);
    // The encoded row brings its own FontName, so the plain one is left out to keep the key from
    // occurring twice.
    const QByteArray font = entry.contains("FontName") ? QByteArray() : QByteArray("1\\FontName=宋体\n");
    QVERIFY(WriteFile(Slips() + "t/template.ini",
                      "[Info]\nTemplateName=t\nWidth=" + width + "\nHeight=140\n[Header]\nsize=1\n1\\type=QXLogo\n"
                          + font + entry));
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate("t");
    QVERIFY(info);
    const TEMPLATE_ITEM_INFO item = info->groups.value("Header").value(0);
    QCOMPARE(item.type, QString("QXLogo"));
    QCOMPARE(item.FontLetterSpace, letterSpace);
    QCOMPARE(item.FontName, fontName);
    QCOMPARE(info->width, width.toFloat());
}

// The file stays plain ini that other tools read, numbers as printf %g writes them.
void tst_InvoiceTemplateStore::savedTemplateReadsBackEverywhere()
{
    INVOICE_TEMPLATE_INFO record;
    record.name = "新模板";
    record.width = 210;
    // 95.5 is exact in binary, so %g writes it without stray digits.
    record.height = 95.5f;
    record.groups["ClientInfo"] = {Item("Price", "应收金额："), Item("OrderId", "订单编号：")};
    QVERIFY(InvoiceTemplateStore::Instance()->SaveTemplateFile(record));
    const QString path = Slips() + "新模板/template.ini";
    QProcess python;
    // Python's configparser acts as a reader independent of Qt. Turning interpolation off keeps
    // percent signs literal, and optionxform = str keeps the case of the keys. The backslashes are
    // escaped twice, once for C++ and once for Python, so the key looked up is 1\text.
    python.start("/usr/bin/python3", {"-c", "import configparser, sys\n"
                                   "c = configparser.ConfigParser(interpolation=None)\n"
                                   "c.optionxform = str\n"
                                   "c.read(sys.argv[1], encoding='utf-8')\n"
                                   "sys.stdout.buffer.write('|'.join([c['Info']['TemplateName'], c['Info']['Width'],"
                                   " c['Info']['Height'], c['ClientInfo']['1\\\\text'], c['ClientInfo']['2\\\\text'],"
                                   " c['ClientInfo']['size'], c['ClientInfo']['1\\\\show']]).encode('utf-8'))\n",
                             path});
    QVERIFY(python.waitForFinished());
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()), QString("新模板|210|95.5|应收金额：|订单编号：|2|true"));
    // Makes the store read the file again, so the checks below see what was written and not a
    // record in memory.
    InvoiceTemplateStore::Instance()->Reload();
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate("新模板");
    QVERIFY(info);
    QCOMPARE(info->height, 95.5f);
    QCOMPARE(info->groups.value("ClientInfo").value(1).text, QString("订单编号："));
    QCOMPARE(info->groups.value("ClientInfo").value(1).FontName, QString("宋体"));
}

void tst_InvoiceTemplateStore::savingDropsGroupsTheRecordLacks()
{
    QVERIFY(WriteFile(Slips() + "t/template.ini",
                      SlipIni("t", "[OtherInfo]\nsize=1\n1\\type=otherMsg\n[Header]\nsize=1\n1\\type=QXLogo\n")));
    // FindTemplate returns a pointer to const, so the record is copied before a group is removed.
    INVOICE_TEMPLATE_INFO record = *InvoiceTemplateStore::Instance()->FindTemplate("t");
    record.groups.remove("OtherInfo");
    QVERIFY(InvoiceTemplateStore::Instance()->SaveTemplateFile(record));
    // The old file still held OtherInfo, so a save that merely wrote over existing keys would
    // leave it here. childGroups() returns the names sorted.
    QSettings ini(Slips() + "t/template.ini", Zentrova::utils::IniTextFormat::Format());
    QCOMPARE(ini.childGroups(), (QStringList{"Header", "Info"}));
}

void tst_InvoiceTemplateStore::nameThatIsNoFolderIsNotSaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../x";
    QTest::newRow("nested") << "a/b";
    // Joined to the slip folder this is its parent, and the empty name of the next row is the slip
    // folder itself.
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
}

void tst_InvoiceTemplateStore::nameThatIsNoFolderIsNotSaved()
{
    QFETCH(QString, name);
    // With "a" in place, "a/b" lacks no parent folder, so the refusal has to come from the name.
    QVERIFY(QDir().mkpath(Slips() + "a"));
    // The store has not been queried yet, so the refused calls may not even seed the default.
    const QStringList before = Tree();
    INVOICE_TEMPLATE_INFO record;
    record.name = name;
    QVERIFY(!InvoiceTemplateStore::Instance()->SaveTemplateFile(record));
    QVERIFY(!InvoiceTemplateStore::Instance()->RecoverTemplate(name));
    QCOMPARE(Tree(), before);
}

void tst_InvoiceTemplateStore::unwritableFolderIsNotSaved_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("read-only folder") << false;
    QTest::newRow("folder in the way of the file") << true;
}

void tst_InvoiceTemplateStore::unwritableFolderIsNotSaved()
{
    QFETCH(bool, folderInTheWay);
    // Only the read-only row depends on file modes; a folder cannot be opened for writing as a
    // file, whoever the user is.
    if (!folderInTheWay && ::geteuid() == 0)
        QSKIP("file modes do not stop the superuser");
    QVERIFY(QDir().mkpath(Slips() + "t"));
    if (folderInTheWay)
        QVERIFY(QDir().mkpath(Slips() + "t/template.ini"));
    else
        QVERIFY(QFile::setPermissions(Slips() + "t", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    INVOICE_TEMPLATE_INFO record;
    record.name = "t";
    record.groups["Header"] = {Item("QXLogo", QString())};
    QVERIFY(!InvoiceTemplateStore::Instance()->SaveTemplateFile(record));
    // Gives the folder its write permission back so that the temporary folder can be removed.
    QVERIFY(QFile::setPermissions(Slips() + "t", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void tst_InvoiceTemplateStore::deletingAnUnloadedNameChangesNothing()
{
    // Loads the store before "later" is written, which leaves that folder on disk but unknown to
    // the store.
    QCOMPARE(Names(), QStringList{kDefault});
    QVERIFY(WriteFile(Slips() + "later/template.ini", SlipIni("later")));
    const QStringList before = Tree();
    // An unknown name counts as success, yet its folder must stay: deletion goes by the loaded
    // records, not by what lies on disk.
    QVERIFY(InvoiceTemplateStore::Instance()->DeleteTemplate("later"));
    // As a path this name would lead back to the slip folder itself, with all templates in it.
    QVERIFY(InvoiceTemplateStore::Instance()->DeleteTemplate("../InvoiceTemplates"));
    QCOMPARE(Tree(), before);
}

void tst_InvoiceTemplateStore::deletingRemovesFolderAndRecord()
{
    QVERIFY(WriteFile(Slips() + "t/template.ini", SlipIni("t")));
    QVERIFY(WriteFile(Slips() + "t/locked.jpg", "x"));
    // On Unix removing a file takes write permission on its folder, not on the file; elsewhere a
    // read-only mark can block the deletion.
    QVERIFY(QFile::setPermissions(Slips() + "t/locked.jpg", QFileDevice::ReadOwner));
    QCOMPARE(Names(), (QStringList{"t", kDefault}));
    QVERIFY(InvoiceTemplateStore::Instance()->DeleteTemplate("t"));
    QVERIFY(!QFileInfo::exists(Slips() + "t"));
    // The record goes together with the folder, without a Reload().
    QCOMPARE(Names(), QStringList{kDefault});
}

void tst_InvoiceTemplateStore::recoverNeedsTheInstalledCopy()
{
    QVERIFY(WriteFile(Slips() + "mine/template.ini", SlipIni("mine")));
    // Loads the store and seeds the default, so the listing taken next already contains that copy.
    QCOMPARE(Names(), (QStringList{"mine", kDefault}));
    const QStringList before = Tree();
    QVERIFY(!InvoiceTemplateStore::Instance()->RecoverTemplate("mine"));
    QCOMPARE(Tree(), before);
    // Replaces the seeded copy by one without groups, which makes a restored template recognizable
    // by its Header group.
    QVERIFY(WriteFile(Slips() + kDefault + "/template.ini", SlipIni(kDefault)));
    InvoiceTemplateStore::Instance()->Reload();
    QVERIFY(InvoiceTemplateStore::Instance()->FindTemplate(kDefault)->groups.isEmpty());
    QVERIFY(InvoiceTemplateStore::Instance()->RecoverTemplate(kDefault));
    // The restored content is visible without a Reload(), and the name is still listed once.
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate(kDefault)->groups.keys(), QStringList{"Header"});
    QCOMPARE(Names(), (QStringList{"mine", kDefault}));
}

// The editor reloads after the import dialog, which may have imported nothing.
void tst_InvoiceTemplateStore::reloadListsEachNameOnce()
{
    QVERIFY(WriteFile(Slips() + "t/template.ini", SlipIni("t")));
    InvoiceTemplateStore::Instance()->Reload();
    // The second load has to replace the record: one entry for "t", now 99 wide. The missing
    // Height does not keep the file from loading.
    QVERIFY(WriteFile(Slips() + "t/template.ini", "[Info]\nTemplateName=t\nWidth=99\n"));
    InvoiceTemplateStore::Instance()->Reload();
    QCOMPARE(Names(), (QStringList{"t", kDefault}));
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate("t")->width, 99.f);
}

void tst_InvoiceTemplateStore::withoutAUserNothingIsWritten()
{
    // Replaces the u1 set by init(); the store is still empty at this point, so no earlier records
    // can answer.
    SetUid(QString());
    INVOICE_TEMPLATE_INFO record;
    record.name = "t";
    QCOMPARE(Names(), QStringList());
    QVERIFY(!InvoiceTemplateStore::Instance()->SaveTemplateFile(record));
    QVERIFY(!InvoiceTemplateStore::Instance()->RecoverTemplate(kDefault));
    // The installed default remains in the tree, so only paths under users are looked for.
    QCOMPARE(Tree().filter("users"), QStringList());
}

QTEST_GUILESS_MAIN(tst_InvoiceTemplateStore)
#include "tst_InvoiceTemplateStore.moc"
