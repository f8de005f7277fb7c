/*
 * Tests the making of a waybill template from form input: which companies are offered, which empty
 * field is reported first, and what Create() writes. The first two parts call static functions of
 * NewWaybillTemplate, while Create() works on an object given a user folder and an installed
 * folder. Those folders are built from FileTree values in a temporary directory, so a result can
 * be compared as a whole tree. An empty expected message stands for success throughout.
 */
#include "TradePlugin/templatefiles/NewWaybillTemplate.h"
#include "common/utils/IniSetting.h"
#include "support/FileTree.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::FileTree;
using Zentrova::test::ScriptedFolders;
using Zentrova::trade::NEW_WAYBILL_TEMPLATE;
using Zentrova::trade::NewWaybillTemplate;
using Zentrova::trade::TemplateFormVerdict;
using Field = Zentrova::trade::TemplateFormVerdict::Field;

namespace {

// The agreement flag defaults to true, so a row has to name only the company that lacks it.
LOGISTICS_INFO Company(int id, const QString &name, bool agreement = true)
{
    LOGISTICS_INFO company;
    company.logisticsId = id;
    company.logisticsName = name;
    company.agreeFlag = agreement;
    return company;
}

// Keeps the order of the list, so a comparison of the ids checks the sorting as well as the
// selection.
QList<int> Ids(const QList<LOGISTICS_INFO> &companies)
{
    QList<int> ids;
    for (const LOGISTICS_INFO &company : companies)
        ids << company.logisticsId;
    return ids;
}

const QByteArray kPicture("jpeg bytes");

} // namespace

// A new waybill template made in a temporary user folder from the form's
// input, with the installed templates beside it.
class tst_NewWaybillTemplate : public QObject
{
    Q_OBJECT

private slots:
    void companiesAreTheAgreementOnes_data();
    void companiesAreTheAgreementOnes();
    void requiredFieldsInOrder_data();
    void requiredFieldsInOrder();
    void createsTheTemplate_data();
    void createsTheTemplate();
};

void tst_NewWaybillTemplate::companiesAreTheAgreementOnes_data()
{
    QTest::addColumn<QList<LOGISTICS_INFO>>("logistics");
    QTest::addColumn<QList<int>>("listed");
    QTest::newRow("none") << QList<LOGISTICS_INFO>() << QList<int>();
    // Of five companies two remain: 5 has no agreement, while 0 and 1274 are left out in spite of
    // theirs. The others come back by ascending id, 12 before 467, although 467 stands first here.
    QTest::newRow("mixed") << QList<LOGISTICS_INFO>{Company(0, "无"), Company(1274, "厂家自送"),
                                                    Company(467, "顺丰速运"), Company(5, "宅急送", false),
                                                    Company(12, "圆通速递")}
                           << QList<int>{12, 467};
}

void tst_NewWaybillTemplate::companiesAreTheAgreementOnes()
{
    QFETCH(QList<LOGISTICS_INFO>, logistics);
    QFETCH(QList<int>, listed);
    NewWaybillTemplate::LogisticsMap map;
    for (const LOGISTICS_INFO &company : logistics)
        map.insert(company.logisticsId, company);
    QCOMPARE(Ids(NewWaybillTemplate::Companies(map)), listed);
}

// Each failing row leaves the fields before the reported one filled, which pins the order name,
// picture, width, height. The message is the field's own sentence followed by the common rule, and
// focus names the field the form should go to.
void tst_NewWaybillTemplate::requiredFieldsInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const QString rule = QStringLiteral("请确保模板名、快递单图片、快递单高度和宽度不为空！");
    // A name of two blanks counts as empty. The other three fields are lacking too, yet only the
    // name is reported.
    QTest::newRow("all empty") << "  " << false << ""
                               << ""
                               << "模板名为必填项！" + rule << int(Field::NameField);
    QTest::newRow("no picture") << "a" << false << "12"
                                << "10"
                                << "快递单图片为必填项！" + rule << int(Field::PictureField);
    // Width is blank and height is empty here, so this row also shows that width is checked before
    // height.
    QTest::newRow("no width") << "a" << true << " "
                              << ""
                              << "快递单宽度为必填项！" + rule << int(Field::WidthField);
    QTest::newRow("no height") << "a" << true << "12"
                               << " "
                               << "快递单高度为必填项！" + rule << int(Field::HeightField);
    QTest::newRow("complete") << "a" << true << "12"
                              << "100.0" << QString() << int(Field::NoField);
}

void tst_NewWaybillTemplate::requiredFieldsInOrder()
{
    QFETCH(QString, name);
    QFETCH(bool, picture);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QTemporaryDir dir;
    QVERIFY(Zentrova::test::WriteTree(dir.path(), {{"/a.jpg", kPicture}}));
    NEW_WAYBILL_TEMPLATE form;
    form.name = name;
    // Only a.jpg is written, so the "no picture" row has a path in the field but no file behind
    // it, and that counts as a missing picture.
    form.pictureField = picture ? dir.filePath(QStringLiteral("a.jpg")) : dir.filePath(QStringLiteral("b.jpg"));
    form.width = width;
    form.height = height;
    const TemplateFormVerdict verdict = NewWaybillTemplate::ValidateInput(form);
    QCOMPARE(verdict.passed, message.isEmpty());
    QCOMPARE(verdict.message, message);
    // A missing field is not flagged as an error, whichever field it is.
    QVERIFY(!verdict.error);
    // Both sides are compared as int because the data column holds the enum value as an int.
    QCOMPARE(int(verdict.focus), focus);
}

// The script column tells which template was copied: its text starts with "user" or "installed",
// the first argument of ScriptedFolders, followed by the folder name. Refused rows leave it empty,
// since the test returns before reading it.
void tst_NewWaybillTemplate::createsTheTemplate_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileTree>("user");
    QTest::addColumn<FileTree>("installed");
    QTest::addColumn<bool>("browsed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("script");

    const QString sf = QStringLiteral("顺丰速运");
    const FileTree installed = ScriptedFolders("installed", {"圆通速递", sf});
    // The user has both the base folder and a derived one with "_旧"; the base folder wins, and the
    // user's copy wins over the installed one.
    QTest::newRow("user's base template before its derived ones")
        << sf << "新" << ScriptedFolders("user", {sf + "_旧", sf, "圆通速递"}) << installed << true << QString()
        << QByteArray("user:顺丰速运");
    // The new folder "顺丰速运_0" sorts before "顺丰速运_9". If the source were looked up after the new
    // folder had been made, the search could meet the new folder first, so the script must come
    // from "_9".
    QTest::newRow("a name sorting first still finds the user's")
        << sf << "0" << ScriptedFolders("user", {sf + "_9"}) << FileTree() << true << QString()
        << QByteArray("user:顺丰速运_9");
    // The blanks around "x" are kept, both in the folder name and in TemplateName.
    QTest::newRow("installed when the user has none")
        << sf << " x " << ScriptedFolders("user", {"圆通速递"}) << installed << true << QString()
        << QByteArray("installed:顺丰速运");
    QTest::newRow("installed without a user folder")
        << sf << "新" << FileTree() << installed << true << QString() << QByteArray("installed:顺丰速运");
    // Folders of another company do not serve as a source, neither the user's nor an installed
    // one.
    QTest::newRow("neither") << sf << "新" << ScriptedFolders("user", {"圆通速递"})
                             << ScriptedFolders("installed", {"圆通速递"}) << true
                             << "模板创建失败，请先下载该物流公司模板，才能创建子模板！" << QByteArray();
    // pictureField names an existing file but chosenPicture is empty, and Create() does not fall
    // back on the typed path.
    QTest::newRow("picture typed, not browsed") << sf << "新" << ScriptedFolders("user", {sf}) << installed << false
                                                << "运单图片和JS文件保存失败！" << QByteArray();
    QTest::newRow("name taken for the company") << sf << "旧" << ScriptedFolders("user", {sf + "_旧"}) << installed
                                                << true << "模板名重复，请重新输入！" << QByteArray();
    // Joined to the user folder, "顺丰/速运_新" would lie inside the existing folder "顺丰"; the row
    // expects a refusal and that folder unchanged.
    QTest::newRow("company name with a separator") << "顺丰/速运"
                                                   << "新" << ScriptedFolders("user", {"顺丰"}) << installed << true
                                                   << "运单图片和JS文件保存失败！" << QByteArray();
}

// The template folder holds the script of the first template of the
// company, the browsed picture and the group "Info" as typed; a refused one
// leaves the user folder as it was.
void tst_NewWaybillTemplate::createsTheTemplate()
{
    QFETCH(QString, company);
    QFETCH(QString, name);
    QFETCH(FileTree, user);
    QFETCH(FileTree, installed);
    QFETCH(bool, browsed);
    QFETCH(QString, message);
    QFETCH(QByteArray, script);
    QTemporaryDir dir;
    // Both paths end in a slash because folder names are appended to them directly below.
    const QString userDir = dir.filePath(QStringLiteral("user/Templates/"));
    const QString systemDir = dir.filePath(QStringLiteral("installed/"));
    QVERIFY(Zentrova::test::WriteTree(userDir, user) && Zentrova::test::WriteTree(systemDir, installed));
    QVERIFY(Zentrova::test::WriteTree(dir.path(), {{"/blank.jpg", kPicture}}));

    NEW_WAYBILL_TEMPLATE form;
    form.company = Company(467, company);
    form.name = name;
    form.pictureField = dir.filePath(QStringLiteral("blank.jpg"));
    form.chosenPicture = browsed ? form.pictureField : QString();
    form.width = QStringLiteral("12");
    form.height = QStringLiteral("100.0");
    const TemplateFormVerdict verdict = NewWaybillTemplate(userDir, systemDir).Create(form);
    QCOMPARE(verdict.message, message);
    QCOMPARE(verdict.passed, message.isEmpty());
    if (!verdict.passed) {
        // Comparing the whole tree also catches a half-made folder left behind by a late failure.
        QCOMPARE(Zentrova::test::ReadTree(userDir), user);
        return;
    }
    const QString folder = company + QLatin1Char('_') + name;
    const FileTree made = Zentrova::test::ReadTree(userDir + folder);
    QCOMPARE(made.value(QStringLiteral("AwbEngine")), script);
    QCOMPARE(made.value(QStringLiteral("template.jpg")), kPicture);
    Zentrova::utils::IniSetting ini(userDir + folder + QStringLiteral("/template.ini"));
    ini.BeginGroup(QStringLiteral("Info"));
    QStringList keys = ini.AllKeys();
    // Sorted so that the check depends on which keys exist and not on the order in which they are
    // listed. Equality also rules out additional keys.
    keys.sort();
    QCOMPARE(keys, QStringList({"CompanyName", "Height", "LogisticsId", "TemplateName", "Width"}));
    QCOMPARE(ini.CurrentValue(QStringLiteral("TemplateName")).toString(), name);
    QCOMPARE(ini.CurrentValue(QStringLiteral("CompanyName")).toString(), company);
    QCOMPARE(ini.CurrentValue(QStringLiteral("LogisticsId")).toString(), QStringLiteral("467"));
    QCOMPARE(ini.CurrentValue(QStringLiteral("Width")).toString(), QStringLiteral("12"));
    // The height stays the typed text "100.0" and is not turned into a number and back, which
    // could give "100".
    QCOMPARE(ini.CurrentValue(QStringLiteral("Height")).toString(), QStringLiteral("100.0"));
}

QTEST_GUILESS_MAIN(tst_NewWaybillTemplate)
#include "tst_NewWaybillTemplate.moc"
