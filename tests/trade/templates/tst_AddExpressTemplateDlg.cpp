/*
 * Drives the dialog for a new waybill template from typed form to finished folder. Each data row
 * seeds companies and template folders, fills the fields, ends the dialog by a button and states
 * the expected message, focus, folder name and script. Folders and companies have to be in place
 * before the dialog is built, since its combo and buttons are checked right after it is shown.
 * Answers to modal boxes are queued before the click that opens them, and the count of unused
 * answers tells whether a box appeared.
 */
#include "TradePlugin/templates/AddExpressTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/FileTree.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/TypeText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FileTree;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::ScriptedFolders;
using Zentrova::trade::AddExpressTemplateDlg;

namespace {

// The form itself is the Content() of this frame. Visibility and result belong to the frame, while
// the new name and the focus are asked of the content.
typedef BaseDialog<AddExpressTemplateDlg> NewWaybillDialog;

// Not a real image: the picture is only compared byte for byte with the template.jpg made from it.
const QByteArray kPicture("jpeg bytes");

// 12 and 467 are the merchant's agreement companies; 0, 1274 and 5 are never offered.
void SeedCompanies(bool any)
{
    // The map belongs to a shared instance and outlives a data row, so it is cleared first.
    // Without companies it stays empty.
    auto &logistics = Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo();
    logistics.clear();
    if (!any)
        return;
    // 0 and 1274 carry a true flag and are still left out, so the flag alone does not decide; 5 is
    // left out with a false flag. 467 stands before 12 here, whereas the combo lists 12 first.
    const QList<std::tuple<int, QString, bool>> companies{{0, "无", true},
                                                          {1274, "厂家自送", true},
                                                          {467, "顺丰速运", true},
                                                          {5, "宅急送", false},
                                                          {12, "圆通速递", true}};
    for (const auto &company : companies) {
        LOGISTICS_INFO info;
        std::tie(info.logisticsId, info.logisticsName, info.agreeFlag) = company;
        logistics.insert(info.logisticsId, info);
    }
}

QStringList Entries(const QComboBox *combo)
{
    QStringList entries;
    for (int k = 0; k < combo->count(); ++k)
        entries << combo->itemText(k);
    return entries;
}

// Opens the ini file anew on each call and gives the value as text, so "100.0" is checked as typed
// and not as a number.
QString Info(const QString &ini, const char *key)
{
    return Zentrova::utils::IniSetting(ini).GetValue(QStringLiteral("Info"), QLatin1String(key)).toString();
}

} // namespace

// The new-waybill-template dialog over a temporary application folder with
// the current user's and the installed waybill templates, and the companies
// of Hubnest's logistics map.
class tst_AddExpressTemplateDlg : public QObject
{
    Q_OBJECT

private slots:
    void formMakesTheTemplate_data();
    void formMakesTheTemplate();
};

void tst_AddExpressTemplateDlg::formMakesTheTemplate_data()
{
    QTest::addColumn<bool>("companies");
    QTest::addColumn<QString>("company");
    QTest::addColumn<FileTree>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture"); // browse, type or none
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("end"); // ok, cancel or title
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QByteArray>("script");

    const QString yt = QStringLiteral("圆通速递");
    // The user's own folders: a template "旧" of the first company and the base templates of both
    // companies offered.
    const FileTree own = ScriptedFolders("user", {yt + "_旧", yt, "顺丰速运"});
    const QString rule = QStringLiteral("请确保模板名、快递单图片、快递单高度和宽度不为空！");
    // The company has both a user's and an installed base template here; the script "user:圆通速递"
    // shows that the user's one is taken.
    QTest::newRow("user's base template")
        << true << "圆通速递" << own << "新"
        << "browse"
        << "12"
        << "100.0"
        << "ok" << QString() << QString() << "圆通速递_新" << QByteArray("user:圆通速递");
    QTest::newRow("installed template") << true << "圆通速递" << FileTree() << "新"
                                        << "browse"
                                        << "12"
                                        << "100.0"
                                        << "ok" << QString() << QString() << "圆通速递_新"
                                        << QByteArray("installed:圆通速递");
    // The slash is dropped while typing, so "a/b" becomes "ab" and cannot turn the template name
    // into a nested path.
    QTest::newRow("slash cannot be typed")
        << true << "圆通速递" << own << "a/b"
        << "browse"
        << "12"
        << "100.0"
        << "ok" << QString() << QString() << "圆通速递_ab" << QByteArray("user:圆通速递");
    // The OK button is disabled without companies, so this row can only leave by Cancel.
    QTest::newRow("no companies") << false << "圆通速递" << own << "新"
                                  << "browse"
                                  << "12"
                                  << "100.0"
                                  << "cancel" << QString() << QString() << QString() << QByteArray();
    // A single blank counts as no name.
    QTest::newRow("no name") << true << "圆通速递" << own << " "
                             << "browse"
                             << "12"
                             << "100.0"
                             << "ok"
                             << "模板名为必填项！" + rule << "newExpressName" << QString() << QByteArray();
    QTest::newRow("no picture") << true << "圆通速递" << own << "新"
                                << "none"
                                << "12"
                                << "100.0"
                                << "ok"
                                << "快递单图片为必填项！" + rule << "expressImg" << QString() << QByteArray();
    QTest::newRow("no width") << true << "圆通速递" << own << "新"
                              << "browse"
                              << ""
                              << "100.0"
                              << "ok"
                              << "快递单宽度为必填项！" + rule << "expressRealWidth" << QString() << QByteArray();
    QTest::newRow("no height") << true << "圆通速递" << own << "新"
                               << "browse"
                               << "12"
                               << ""
                               << "ok"
                               << "快递单高度为必填项！" + rule << "expressRealHeight" << QString() << QByteArray();
    // "旧" is free as typed, but with the company in front it becomes 圆通速递_旧, which the user
    // already has.
    QTest::newRow("name taken") << true << "圆通速递" << own << "旧"
                                << "browse"
                                << "12"
                                << "100.0"
                                << "ok"
                                << "模板名重复，请重新输入！"
                                << "newExpressName" << QString() << QByteArray();
    // This company has a base template neither in the user's folder here nor in the installed one,
    // which holds just 圆通速递. There is no script to take, and creation is refused.
    QTest::newRow("no template of the company") << true << "顺丰速运" << ScriptedFolders("user", {"圆通速递"}) << "新"
                                                << "browse"
                                                << "12"
                                                << "100.0"
                                                << "ok"
                                                << "模板创建失败，请先下载该物流公司模板，才能创建子模板！"
                                                << "newExpressName" << QString() << QByteArray();
    // The typed path names the same existing picture that the other rows browse to, yet only a
    // browsed picture is accepted. The message is about saving and the focus goes to the name
    // field.
    QTest::newRow("picture typed, not browsed") << true << "圆通速递" << own << "新"
                                                << "type"
                                                << "12"
                                                << "100.0"
                                                << "ok"
                                                << "运单图片和JS文件保存失败！"
                                                << "newExpressName" << QString() << QByteArray();
    QTest::newRow("cancel") << true << "圆通速递" << own << "新"
                            << "browse"
                            << "12"
                            << "100.0"
                            << "cancel" << QString() << QString() << QString() << QByteArray();
    // Closing by the title bar has to end like Cancel: no message, no folder, result Rejected.
    QTest::newRow("title bar") << true << "圆通速递" << own << "新"
                               << "browse"
                               << "12"
                               << "100.0"
                               << "title" << QString() << QString() << QString() << QByteArray();
}

// A refused form keeps the dialog open with the focus in the field named; a
// made template is the folder <company>_<name> with the user's own script of
// the company, else the installed one, and the group "Info" as typed.
void tst_AddExpressTemplateDlg::formMakesTheTemplate()
{
    QFETCH(bool, companies);
    QFETCH(QString, company);
    QFETCH(FileTree, user);
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, made);
    QFETCH(QByteArray, script);
    // Provides the user's and the installed template folders for this row, so it has to outlive
    // the dialog declared further down.
    Zentrova::test::AwbTemplateEnv env;
    QTemporaryDir pictures;
    QVERIFY(Zentrova::test::WriteTree(env.UserTemplatesDir(), user));
    QVERIFY(Zentrova::test::WriteTree(env.SystemTemplatesDir(), ScriptedFolders("installed", {"圆通速递"})));
    QVERIFY(Zentrova::test::WriteTree(pictures.path(), {{"/blank.jpg", kPicture}}));
    SeedCompanies(companies);
    NewWaybillDialog dialog;
    // isVisible() of a child is true only once its window is shown, so the label checks below need
    // this call.
    dialog.show();
    auto *combo = NamedChild<QComboBox>(dialog, "companyCombo");
    QCOMPARE(Entries(combo), companies ? QStringList({"圆通速递", "顺丰速运"}) : QStringList());
    QCOMPARE(combo->currentIndex(), companies ? 0 : -1);
    QCOMPARE(NamedChild<QLabel>(dialog, "namepre")->isVisible(), companies);
    QCOMPARE(NamedChild<QLabel>(dialog, "namepre")->text(), companies ? QStringLiteral("圆通速递") : QString());
    QCOMPARE(NamedChild<QLabel>(dialog, "label_10")->isVisible(), companies);
    QCOMPARE(NamedChild<QPushButton>(dialog, "okBtn")->isEnabled(), companies);

    // Without companies findText gives -1, which leaves the empty combo without a selection.
    combo->setCurrentIndex(combo->findText(company));
    ModalAnswers answers;
    const QString blank = pictures.filePath(QStringLiteral("blank.jpg"));
    if (picture == QLatin1String("browse")) {
        // The click below opens a modal file dialog and does not return until it is answered, so
        // the answer is queued beforehand.
        answers.Then(ModalAnswers::ChooseFile(blank));
        NamedChild<QPushButton>(dialog, "browseExpressImg")->click();
    } else if (picture == QLatin1String("type")) {
        Zentrova::test::TypeText(NamedChild<QLineEdit>(dialog, "expressImg"), blank);
    }
    Zentrova::test::TypeText(NamedChild<QLineEdit>(dialog, "newExpressName"), name);
    Zentrova::test::TypeText(NamedChild<QLineEdit>(dialog, "expressRealWidth"), width);
    Zentrova::test::TypeText(NamedChild<QLineEdit>(dialog, "expressRealHeight"), height);
    // One more answer is queued in every row: OK for the expected message, or a Dismiss that
    // should stay unused when none is expected.
    answers.Then(message.isEmpty() ? ModalAnswers::Dismiss() : ModalAnswers::Click(QMessageBox::Ok));
    if (end == QLatin1String("ok"))
        NamedChild<QPushButton>(dialog, "okBtn")->click();
    else
        NamedChild<QPushButton>(dialog, end == QLatin1String("cancel") ? "cancelBtn" : "CloseBtn")->click();

    // One pending answer proves that no box appeared, zero that exactly the expected one was
    // answered.
    QCOMPARE(answers.Pending(), message.isEmpty() ? 1 : 0);
    // A seen box is recorded as its text and its title, joined by '|'.
    if (!message.isEmpty())
        QCOMPARE(answers.Seen().last().split(QLatin1Char('|')), QStringList({message, "橙岭工作台"}));
    // A focus is named only in the rows where the form is refused, so it also tells whether the
    // dialog stays open. Its result is then still Rejected, the value a QDialog starts with.
    QCOMPARE(dialog.isVisible(), !focus.isEmpty());
    QCOMPARE(dialog.result(), int(made.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    QCOMPARE(dialog.Content()->GetNewTemplateName(), made);
    // focusWidget() gives the child that last asked for the focus, so the check does not depend on
    // the window being active.
    if (!focus.isEmpty())
        QCOMPARE(dialog.Content()->focusWidget()->objectName(), focus);
    if (made.isEmpty()) {
        // After a refusal or a cancel the user's templates must read as seeded, with no half-made
        // template among them.
        QCOMPARE(Zentrova::test::ReadTree(env.UserTemplatesDir()), user);
        return;
    }
    const QString folder = env.UserTemplatesDir() + made;
    QCOMPARE(Zentrova::test::ReadTree(folder).value(QStringLiteral("AwbEngine")), script);
    QCOMPARE(Zentrova::test::ReadTree(folder).value(QStringLiteral("template.jpg")), kPicture);
    const QString ini = folder + QStringLiteral("/template.ini");
    // TemplateName is stored without the company: from "圆通速递_新" the part after the first '_' is
    // "新".
    QCOMPARE(Info(ini, "TemplateName"), made.mid(made.indexOf(QLatin1Char('_')) + 1));
    QCOMPARE(Info(ini, "CompanyName"), QStringLiteral("圆通速递"));
    // 12 is the id under which SeedCompanies entered 圆通速递, the company of each row that makes a
    // template.
    QCOMPARE(Info(ini, "LogisticsId"), QStringLiteral("12"));
    QCOMPARE(Info(ini, "Width"), QStringLiteral("12"));
    QCOMPARE(Info(ini, "Height"), QStringLiteral("100.0"));
}

// Widgets need a QApplication, which QTEST_MAIN sets up. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_AddExpressTemplateDlg)
#include "tst_AddExpressTemplateDlg.moc"
