/*
 * Drives the root form through its navigation tree and checks which page is visible, which entry
 * stays current and what reaches the gateway held by m_env. initTestCase prepares one user's
 * configuration and waybill templates for the whole run, while init drops the last form and resets
 * m_env before each test. A test then builds its own form with NewForm, makes tree entries current
 * and reads child widgets found by object name. Where a selection opens dialogs, the answers are
 * queued before that selection, because Select does not return until they are closed.
 */
#include "TradePlugin/window/TradeMainWidgetForm.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "settings/CUserConfig.h"
#include "support/SevenZipProgram.h"
#include "support/ModalAnswers.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::WaybillTemplateFixture;
using Zentrova::trade::TradeMainWidgetForm;

namespace {

// The iterator walks depth first, so children follow their parent in one flat list and collapsed
// entries are included. The const_cast is there because the iterator takes a non-const tree;
// nothing is changed through it.
QStringList Entries(const QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts << (*it)->text(0);
    return texts;
}

QTreeWidgetItem *Entry(QTreeWidget *tree, const QString &text)
{
    // Without MatchRecursive only top-level entries would be searched. The first exact match wins,
    // and the result is null when there is none.
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// The root form: its navigation tree per merchant type, the pages its
// entries show, and the two template package entries that keep the page.
class tst_TradeMainWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void treePerMerchantType_data();
    void treePerMerchantType();
    void cancelledExportKeepsThePageShown();
    void importReloadsTheTemplatesAndKeepsThePage();
    void leavingTheWaybillEditorChecksForChanges();
    void logisticsPageRefreshesAndRenewsTheSearchStrip();

private:
    TradeMainWidgetForm *NewForm(int userType);
    QTreeWidget *Tree() const { return m_form->findChild<QTreeWidget *>(QStringLiteral("tradeNavigation")); }
    // Works through the change of current item, not a mouse click. Selecting the entry that is
    // already current therefore changes nothing, and a test must move to another entry first.
    void Select(const QString &text) { Tree()->setCurrentItem(Entry(Tree(), text)); }
    // Finds hidden pages too, so a non-null result only says the page exists. Callers test
    // isVisible or isHidden for what the user sees.
    QWidget *Shown(const char *page) const { return m_form->findChild<QWidget *>(QLatin1String(page)); }

    TradeRequestEnv m_env;
    QScopedPointer<TradeMainWidgetForm> m_form;
};

void tst_TradeMainWidgetForm::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    auto &userConfig = zentrova::settings::CUserConfig::Instance();
    // The same name serves here, as the uid and for the templates folder below; keep the three
    // equal so that they speak of one user.
    QVERIFY(userConfig.InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("former")));
    QVERIFY(userConfig.SetAutoDownloadOrder(false));
    // the waybill template page opens the user's templates with the form
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("former"));
    QVERIFY(WaybillTemplateFixture::InstallDemo(Zentrova::network::config::GetUserTemplatesDir(QStringLiteral("former"))));
}

void tst_TradeMainWidgetForm::init()
{
    // The old form goes first, so no live form is left to see the environment being reset.
    m_form.reset();
    QVERIFY(m_env.Reset());
}

TradeMainWidgetForm *tst_TradeMainWidgetForm::NewForm(int userType)
{
    // The user is set before the form is constructed, since the tree depends on the user type.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_form.reset(new TradeMainWidgetForm);
    m_form->resize(1200, 700);
    // A child widget counts as visible only when its window is shown, so the isVisible checks need
    // this call.
    m_form->show();
    return m_form.data();
}

// Each row lists the tree's texts in the order Entries returns them. Types 0 and 911 have one
// entry more: 4 + 1 + 3 = 8 texts, against 4 + 3 = 7 for types 2 and 5.
void tst_TradeMainWidgetForm::treePerMerchantType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("entries");
    const QStringList head{"订单管理", "发件人管理", "模板管理", "快递单模板"};
    const QStringList tail{"导出模板", "导入模板", "物流管理"};
    QTest::newRow("QSA") << 0 << head + QStringList{"出库单模板"} + tail;
    QTest::newRow("QSA_ABROAD") << 911 << head + QStringList{"出库单模板"} + tail;
    QTest::newRow("QSB") << 2 << head + tail;
    QTest::newRow("QSAL") << 5 << head + tail;
}

void tst_TradeMainWidgetForm::treePerMerchantType()
{
    QFETCH(int, userType);
    QFETCH(QStringList, entries);
    NewForm(userType);
    QCOMPARE(Entries(Tree()), entries);
    QCOMPARE(Tree()->currentItem()->text(0), QStringLiteral("订单管理"));
    QVERIFY(Shown("TradeMainWidget")->isVisible());
    QVERIFY(Entry(Tree(), "模板管理")->isExpanded());
    // The page must exist exactly when its tree entry does; a merchant type without the entry gets
    // no such widget at all.
    QCOMPARE(Shown("InvoiceTemplateDlg") != nullptr, entries.contains("出库单模板"));
    Select("发件人管理");
    QVERIFY(Shown("SenderManageWidget")->isVisible());
    QVERIFY(Shown("TradeMainWidget")->isHidden());
}

void tst_TradeMainWidgetForm::cancelledExportKeepsThePageShown()
{
    NewForm(0);
    Select("快递单模板");
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(QString()));
    Select("导出模板");
    // Nothing pending means the file dialog really came up and took its answer, so the checks
    // below do not pass merely because nothing happened.
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Tree()->currentItem()->text(0), QStringLiteral("快递单模板"));
    QVERIFY(Shown("expresstemplatemanagerClass")->isVisible());
}

// The import can replace the open template's files: the page shows them.
void tst_TradeMainWidgetForm::importReloadsTheTemplatesAndKeepsThePage()
{
    QTemporaryDir packages;
    const QString source = packages.filePath(QStringLiteral("Templates/") + WaybillTemplateFixture::DemoName());
    // The package holds the demo template under the same name but at 120 x 80, while the installed
    // one measures 230 x 127. The size label thus tells which files the page has read.
    QVERIFY(WaybillTemplateFixture::Write(source, WaybillTemplateFixture::DemoGroups(), QSizeF(120, 80)));
    QVERIFY(WaybillTemplateFixture::WriteBackground(source, WaybillTemplateFixture::DemoGroups(), QSizeF(120, 80)));
    const QString package = packages.filePath(QStringLiteral("模板.zip"));
    // The folder itself is added, not its contents, so Templates is the top entry in the package.
    // The archive type is 7z whatever the file name's ending says.
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), package,
                                    packages.filePath(QStringLiteral("Templates"))}),
             0);
    NewForm(0);
    Select("发件人管理");
    auto *manager = Shown("expresstemplatemanagerClass");
    // The template is opened in the waybill page while another page is in front; the import has to
    // refresh it there without being selected again.
    manager->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"))->setCurrentText(WaybillTemplateFixture::DemoName());
    const auto *size = manager->findChild<QLabel *>(QStringLiteral("realSizeLabel"));
    QCOMPARE(size->text(), QStringLiteral("230*127"));
    ModalAnswers answers;
    answers
        .Then([&package](QDialog *dialog) {
            auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            if (!path)
                return false;
            path->setText(package);
            // The click waits for the event loop, so this answer has returned before the import
            // starts and opens the dialogs meant for the next answers.
            QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("btnBeginImport")),
                               &QPushButton::click);
            return true;
        })
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then([](QDialog *dialog) {
            const auto *status = dialog->findChild<QLabel *>(QStringLiteral("labelShowText"));
            if (!status || status->text() != QStringLiteral("导入配置文件成功"))
                return false;
            dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            return true;
        });
    Select("导入模板");
    QCOMPARE(answers.Pending(), 0);
    // The combo box was not touched since the import, so the new size can only come from a reload
    // of the open template.
    QCOMPARE(size->text(), QStringLiteral("120*80"));
    QCOMPARE(Tree()->currentItem()->text(0), QStringLiteral("发件人管理"));
    QVERIFY(Shown("SenderManageWidget")->isVisible());
}

// "模板管理" shows the same page but is no editor of its own: leaving it
// asks nothing.
void tst_TradeMainWidgetForm::leavingTheWaybillEditorChecksForChanges()
{
    NewForm(0);
    QWidget *manager = Shown("expresstemplatemanagerClass");
    manager->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"))->setCurrentText(WaybillTemplateFixture::DemoName());
    auto *tree = manager->findChild<QTreeWidget *>(QStringLiteral("tree"));
    // the demo template shows the sender's name
    const auto uncheckAField = [tree] {
        // value(0) gives null for an empty list where first() would assert. The check below leaves
        // only the lambda, though the test is still marked as failed.
        QTreeWidgetItem *field = tree->findItems(QStringLiteral("发件人姓名"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(field);
        // The state is flipped, not set, so every call makes a change whatever the field held
        // before.
        field->setCheckState(0, field->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    Select("快递单模板");
    uncheckAField();
    ModalAnswers asked;
    // Two answers are queued but only one question is expected. One left over afterwards proves
    // that the form asked exactly once; a second dialog would have used up the spare.
    asked.Then(ModalAnswers::Click(QMessageBox::No)).Then(ModalAnswers::Dismiss());
    Select("订单管理");
    QCOMPARE(asked.Pending(), 1);
    Select("模板管理");
    uncheckAField();
    ModalAnswers notAsked;
    notAsked.Then(ModalAnswers::Dismiss());
    Select("物流管理");
    // The single spare answer is still there, so no dialog appeared although a field had been
    // changed.
    QCOMPARE(notAsked.Pending(), 1);
}

// Each selection of the page refreshes it; the order view's search strip
// then offers the companies.
void tst_TradeMainWidgetForm::logisticsPageRefreshesAndRenewsTheSearchStrip()
{
    NewForm(0);
    const auto *companies = Shown("TradeMainWidget")->findChild<QComboBox *>(QStringLiteral("m_DC_ComboBox"));
    QCOMPARE(companies->findText(QStringLiteral("岚港快递")), -1);

    Select("物流管理");

    QVERIFY(Shown("LogisticsManagerDlg")->isVisible());
    const auto *message = Shown("LogisticsManagerDlg")->findChild<QLabel *>(QStringLiteral("label_Msg"));
    QTRY_COMPARE(message->text(), QStringLiteral("物流更新成功"));
    // Above 0, not just found: the company has to come after some first item of the list.
    QVERIFY(companies->findText(QStringLiteral("岚港快递")) > 0);
    // Counted before the page is left, so that only a request made by the second visit can raise
    // the number. The detour over another entry is needed because the page's own entry is still
    // current.
    const int asked = m_env.Gateway().CallsOf(FakeOrderService::MerchantCompaniesMethod).size();
    Select("订单管理");
    Select("物流管理");
    QTRY_VERIFY(m_env.Gateway().CallsOf(FakeOrderService::MerchantCompaniesMethod).size() > asked);
}

QTEST_MAIN(tst_TradeMainWidgetForm)
#include "tst_TradeMainWidgetForm.moc"
