/*
 * Checks how a template is chosen for one logistics company. init() writes four template folders
 * for a new user and builds the dialog; a test then sets m_nLogisticsId and calls LoadTemplates(),
 * which fills the combo box and switches the OK button. From there the tests follow the three ways
 * on: downloading through the link, accepting, which writes trade.ini, and closing, which leaves
 * no file. The id has to be set before LoadTemplates(), since the list is made for the id held at
 * that moment.
 */
#include "TradePlugin/templates/ChooseTemplateDlg.h"
#include "TradePlugin/templates/TemplateBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeTemplatePage.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeTemplatePage;
using Zentrova::test::ModalAnswers;
using Zentrova::trade::ChooseTemplateDlg;
using Zentrova::trade::TemplateBrowserDlg;
using Zentrova::utils::IniSetting;

namespace {

// A separate uid for each number gives each test its own template folder and trade.ini, so nothing
// has to be cleaned up between tests.
QString Uid(int user)
{
    return QStringLiteral("chooser%1").arg(user);
}

// name=company of each entry, in the combo box's order.
QStringList Entries(const QComboBox *combo)
{
    // The item text is the template's folder name and the item data its company name, so 甲 reads
    // "甲=速达快运".
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return entries;
}

QByteArray TemplateIni(int logisticsId, const QString &company)
{
    // The first arg() fills %1 and the second fills %2, the lowest marker left. The text is stored
    // as UTF-8 because the company names are Chinese.
    return QStringLiteral("[Info]\nLogisticsId=%1\nCompanyName=%2\n").arg(logisticsId).arg(company).toUtf8();
}

} // namespace

// The template chosen for the default logistics company: the user's
// templates of that company, the download page behind its link, the choice
// kept in trade.ini.
class tst_ChooseTemplateDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void listsTheCompanysTemplates_data();
    void listsTheCompanysTemplates();
    void linkOpensTheBrowserAndListsWhatItDownloaded();
    void okKeepsTheChoiceAndAccepts();
    void closingWritesNothing();

private:
    bool WriteTemplate(const QString &name, const QByteArray &ini) const;
    QString TradeIni() const;
    QComboBox *Combo() const;
    QPushButton *Ok() const;

    Zentrova::test::FakeNetworkEnvironment m_network;
    // Declared after m_network, so it is destroyed before it.
    QScopedPointer<BaseDialog<ChooseTemplateDlg>> m_dialog;
    int m_user = 0;
};

void tst_ChooseTemplateDlg::initTestCase()
{
    QVERIFY(m_network.Start());
}

// Each test has a user of its own: 甲 and 乙 of 速达快运 (467) under two
// company names, 丙 naming 速达快运 but of company 5, 丁 without template.ini.
void tst_ChooseTemplateDlg::init()
{
    // The counter is raised first, and the later uses of m_user in this function then refer to the
    // new user. QTest runs init() before each data row too, so the three rows of
    // listsTheCompanysTemplates get three users.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(Uid(++m_user));
    QVERIFY(WriteTemplate(QStringLiteral("甲"), TemplateIni(467, QStringLiteral("速达快运"))));
    QVERIFY(WriteTemplate(QStringLiteral("乙"), TemplateIni(467, QStringLiteral("速达新单"))));
    QVERIFY(WriteTemplate(QStringLiteral("丙"), TemplateIni(5, QStringLiteral("速达快运"))));
    QVERIFY(QDir().mkpath(Zentrova::network::config::GetUserTemplatesDir(Uid(m_user)) + QStringLiteral("丁")));
    // The dialog is built last, when the uid and the folders are in place; reset() deletes the
    // dialog of the previous test.
    m_dialog.reset(new BaseDialog<ChooseTemplateDlg>);
}

bool tst_ChooseTemplateDlg::WriteTemplate(const QString &name, const QByteArray &ini) const
{
    const QString folder = Zentrova::network::config::GetUserTemplatesDir(Uid(m_user)) + name;
    QFile file(folder + QStringLiteral("/template.ini"));
    // The order of the && chain matters: the folder must exist before the file can be opened. A
    // short write also counts as a failure.
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
}

QString tst_ChooseTemplateDlg::TradeIni() const
{
    return Zentrova::network::config::GetTradeIniPath(Uid(m_user));
}

QComboBox *tst_ChooseTemplateDlg::Combo() const
{
    return m_dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
}

QPushButton *tst_ChooseTemplateDlg::Ok() const
{
    return m_dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
}

void tst_ChooseTemplateDlg::listsTheCompanysTemplates_data()
{
    QTest::addColumn<int>("logisticsId");
    QTest::addColumn<QStringList>("listed");
    // 甲 and 乙 share the id but not the company name, and 丙 shares the name of 甲 but not its id.
    // The rows therefore tell a match by id from a match by name.
    QTest::newRow("467") << 467 << QStringList{"甲=速达快运", "乙=速达新单"};
    QTest::newRow("5") << 5 << QStringList{"丙=速达快运"};
    QTest::newRow("none") << 1274 << QStringList();
}

void tst_ChooseTemplateDlg::listsTheCompanysTemplates()
{
    QFETCH(int, logisticsId);
    QFETCH(QStringList, listed);
    QStringList inFolderOrder;
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(Uid(m_user));
    // The file system returns folders in no fixed order, and the dialog is expected to list them
    // in that same order. The expected entries are therefore sorted into the order of an unsorted
    // listing; 丁 turns up there but matches no entry.
    for (const QString &name : QDir(templates).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        for (const QString &entry : listed) {
            // The '=' makes the whole folder name match, not just the beginning of a longer one.
            if (entry.startsWith(name + QLatin1Char('=')))
                inFolderOrder << entry;
        }
    }
    m_dialog->Content()->m_nLogisticsId = logisticsId;
    m_dialog->Content()->LoadTemplates();
    QCOMPARE(Entries(Combo()), inFolderOrder);
    QCOMPARE(Ok()->isEnabled(), !listed.isEmpty());
}

// The template page opens fixed at its size; a template of the company
// downloaded there is listed once it closes.
void tst_ChooseTemplateDlg::linkOpensTheBrowserAndListsWhatItDownloaded()
{
    const QString id = m_network.TemplatePage().Offer(
        QStringLiteral("速达快运 2027"), QStringLiteral("suda2027.zip"),
        FakeTemplatePage::ZipFile(FakeTemplatePage::TemplateZip(QStringLiteral("速达快运2027"),
                                                                TemplateIni(467, QStringLiteral("速达快运")), "jpg",
                                                                "script")));
    // Loading for a company without templates first gives an empty list and a disabled OK button.
    // The id is then changed without loading again, so what the combo box holds at the end was
    // listed because of the browser.
    m_dialog->Content()->m_nLogisticsId = 1274;
    m_dialog->Content()->LoadTemplates();
    QVERIFY(!Ok()->isEnabled());
    m_dialog->Content()->m_nLogisticsId = 467;
    // Both start with values that the checks below reject, so the test fails if the first answer
    // never reads the window. They stand before answers because its lambda refers to them and they
    // must outlive it.
    QSize browserSize;
    bool resizable = true;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *view = dialog->findChild<QWebView *>(QStringLiteral("axWidget"));
        const QWebElement anchor =
            view ? view->page()->mainFrame()->findFirstElement(QLatin1Char('#') + id) : QWebElement();
        // The answer reports false as long as the page does not hold the offered element, and true
        // once it has been clicked.
        if (anchor.isNull())
            return false;
        browserSize = dialog->size();
        // The cast is not checked at run time; it relies on the dialog that holds axWidget being a
        // FramelessDialogBase.
        resizable = static_cast<Zentrova::core::ui::FramelessDialogBase *>(dialog)->IsResizable();
        // The geometry is in page coordinates, which agree with those of the view while the page
        // is not scrolled.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, anchor.geometry().center());
        return true;
    });
    answers.Then(ModalAnswers::FinishDownload());
    // The browser is closed by reject(), so the new template must be listed whatever result the
    // browser ends with.
    answers.Then([](QDialog *dialog) {
        if (!dialog->findChild<TemplateBrowserDlg *>())
            return false;
        dialog->reject();
        return true;
    });
    auto *info = m_dialog->findChild<QLabel *>(QStringLiteral("infoLabel"));
    // Queued, so the call returns at once and the browser opens from the event loop that
    // QTRY_COMPARE runs while it waits for the three answers.
    QMetaObject::invokeMethod(info, [info] { emit info->linkActivated(QStringLiteral(" ")); }, Qt::QueuedConnection);
    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(browserSize, QSize(675, 558));
    QVERIFY(!resizable);
    // Looks for the one entry instead of comparing the whole list, as the folder order is not
    // fixed.
    QVERIFY2(Entries(Combo()).contains(QStringLiteral("速达快运2027=速达快运")), qPrintable(Entries(Combo()).join(' ')));
    QVERIFY(Ok()->isEnabled());
}

void tst_ChooseTemplateDlg::okKeepsTheChoiceAndAccepts()
{
    m_dialog->Content()->m_nLogisticsId = 467;
    m_dialog->Content()->LoadTemplates();
    m_dialog->show();
    // Selected by text because the position of 乙 depends on the folder order. Its company name
    // differs from that of 甲, which shows whose data was stored.
    Combo()->setCurrentIndex(Combo()->findText(QStringLiteral("乙")));
    Ok()->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
    IniSetting ini(TradeIni());
    QCOMPARE(ini.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")), QStringLiteral("467"));
    QCOMPARE(ini.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsname")), QStringLiteral("速达新单"));
    // The two names come from different parts of the item: logisticsname is its data, 速达新单, and
    // expressname is its text, 乙.
    QCOMPARE(ini.GetText(QStringLiteral("express"), QStringLiteral("expressname")), QStringLiteral("乙"));
}

void tst_ChooseTemplateDlg::closingWritesNothing()
{
    m_dialog->Content()->m_nLogisticsId = 467;
    m_dialog->Content()->LoadTemplates();
    m_dialog->show();
    m_dialog->close();
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    // The user is new, so the file can exist only if closing the dialog wrote it.
    QVERIFY(!QFile::exists(TradeIni()));
}

QTEST_MAIN(tst_ChooseTemplateDlg)
#include "tst_ChooseTemplateDlg.moc"
