/*
 * Opens four dialogs one after another, compares the size of their content and passes each to
 * CheckLooksWhole. initTestCase first puts a company and two slip templates in place, which has to
 * happen before a dialog is built. The shot name of a row does two jobs: its beginning selects the
 * dialog class, and the whole of it names the picture to check.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/AddExpressTemplateDlg.h"
#include "TradePlugin/templates/AddInvoiceTemplateDlg.h"
#include "TradePlugin/templates/DeleteExpressTemplateDlg.h"
#include "TradePlugin/templates/DeleteInvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "support/AwbTemplateEnv.h"
#include "support/DefaultSkin.h"
#include "support/FileTree.h"
#include "support/LooksWhole.h"

#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using namespace Zentrova::trade;

// The waybill and slip templates' new and delete dialogs on a real X
// display with the default skin, at their fixed sizes.
class tst_TemplateDialogsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogsShowTheirTextsWhole_data();
    void dialogsShowTheirTextsWhole();

private:
    Zentrova::test::AwbTemplateEnv m_env;
};

// The longest company name of the demo, and slip templates with long names.
void tst_TemplateDialogsLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    LOGISTICS_INFO company;
    company.logisticsId = 467;
    company.logisticsName = QStringLiteral("顺丰速运");
    company.agreeFlag = true;
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(company.logisticsId, company);
    Zentrova::test::FileTree slips;
    for (const QString &name : {QStringLiteral("出库单模板一二三四五六七八九十"), QStringLiteral("A4 自定义")})
        slips.insert(name + QStringLiteral("/template.ini"), "[Info]\nWidth=210\nHeight=140\n");
    QVERIFY(Zentrova::test::WriteTree(GetUserInvoiceTemplatesDir(CurrentUid()), slips));
}

void tst_TemplateDialogsLooks::dialogsShowTheirTextsWhole_data()
{
    QTest::addColumn<QString>("shot");
    // The size is that of the content inside BaseDialog, not of the whole window.
    QTest::addColumn<QSize>("size");
    QTest::newRow("new waybill") << "add_express_template_dlg" << QSize(369, 312);
    QTest::newRow("new slip") << "add_invoice_template_dlg" << QSize(369, 249);
    QTest::newRow("delete waybill") << "delete_express_template_dlg" << QSize(355, 332);
    QTest::newRow("delete slip") << "delete_invoice_template_dlg" << QSize(355, 332);
}

void tst_TemplateDialogsLooks::dialogsShowTheirTextsWhole()
{
    QFETCH(QString, shot);
    QFETCH(QSize, size);
    // Owns the dialog, so it is deleted even when a failed check leaves the function early.
    QScopedPointer<QDialog> dialog;
    if (shot.startsWith(QLatin1String("add_express"))) {
        dialog.reset(new BaseDialog<AddExpressTemplateDlg>);
    } else if (shot.startsWith(QLatin1String("add_invoice"))) {
        dialog.reset(new BaseDialog<AddInvoiceTemplateDlg>);
    } else if (shot.startsWith(QLatin1String("delete_express"))) {
        // Held under its full type first, because Content() is not part of QDialog. The names are
        // set before the dialog is shown, then the scoped pointer takes it over.
        auto *waybill = new BaseDialog<DeleteExpressTemplateDlg>;
        waybill->Content()->SetTemplateNames(
            {QStringLiteral("顺丰速运"), QStringLiteral("顺丰速运_新模板一二三四五六七八九十")});
        dialog.reset(waybill);
    } else {
        // Takes every name not matched above, so a row with a mistyped shot would open this
        // dialog.
        dialog.reset(new BaseDialog<DeleteInvoiceTemplateDlg>);
    }
    dialog->show();
    // QLabel and others are QFrames too, hence the search among direct children only. value(0)
    // gives a null pointer for an empty list, which the next line catches.
    QWidget *content = dialog->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly).value(0);
    QVERIFY(content);
    QCOMPARE(content->size(), size);
    Zentrova::test::CheckLooksWhole(dialog.data(), shot);
}

QTEST_MAIN(tst_TemplateDialogsLooks)
#include "tst_TemplateDialogsLooks.moc"
