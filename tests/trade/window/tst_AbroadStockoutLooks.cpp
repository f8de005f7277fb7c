/*
 * Shows two dialogs with the same three orders, checks their looks at several points and presses
 * their buttons between the checks. The setup stores the orders, a slip template and a printer
 * choice, the last two under paths derived from the current user id. Both tests then hand the
 * dialogs rows built from the matching order ids, so the number of stored orders, the number of
 * rows and the expected result text have to change together.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/window/AbroadStockoutDialog.h"
#include "TradePlugin/window/AbroadStockoutPrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LooksWhole.h"
#include "support/OrdersFixture.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

// The overseas out-storage dialogs on a real X display: the out-storage
// dialog after a run of three orders, the print dialog with a slip template
// chosen, and its maximised preview of A5 slips; their texts whole.
class tst_AbroadStockoutLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outStorageDialogAfterItsRun();
    void printDialogAndItsPreview();

private:
    QList<ORDER_LIST_STRUCT> Rows() const;

    TradeRequestEnv m_env;
};

void tst_AbroadStockoutLooks::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 911);
    // The uid has to be set before the lines below, because the template folder and the ini path
    // are both built from CurrentUid().
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("abroadsee"));
    QVERIFY(OrdersFixture::Write(3));
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/境外发货单");
    QVERIFY(WaybillTemplateFixture::Write(folder, {}, QSizeF(100, 80)));
    // Cleared once the template is on disk, so that nothing this singleton held earlier can stand
    // in for it.
    InvoiceTemplateStore::Instance()->Clear();
    Zentrova::utils::IniSetting ini(Zentrova::network::config::GetTradeIniPath(CurrentUid()));
    ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), PrintTarget::PdfName());
    QVERIFY(ini.Sync());
}

// Fills in order_id alone and leaves the other fields as ORDER_LIST_STRUCT sets them. Indexes 0 to
// 2 give the ids of the three orders written by the setup.
QList<ORDER_LIST_STRUCT> tst_AbroadStockoutLooks::Rows() const
{
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < 3; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = OrdersFixture::OrderId(i);
        rows << row;
    }
    return rows;
}

void tst_AbroadStockoutLooks::outStorageDialogAfterItsRun()
{
    Zentrova::core::ui::BaseDialog<AbroadStockoutDialog> dialog;
    dialog.Content()->SetOrders(Rows());
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_abroad_stockout_start"));
    // The label is compared right after click() without a retry, so the whole run must be over
    // when click() returns.
    dialog.Content()->findChild<QPushButton *>(QStringLiteral("m_pStockOutBtn"))->click();
    QCOMPARE(dialog.Content()->findChild<QLabel *>(QStringLiteral("m_pStockoutProgressLabel"))->text(),
             QStringLiteral("出库完成，共<font color = red>3</font>个订单，成功<font color = red>3</font>个订单，失败"
                            "<font color = red>0</font>个订单"));
    CheckLooksWhole(&dialog, QStringLiteral("trade_abroad_stockout_done"));
}

void tst_AbroadStockoutLooks::printDialogAndItsPreview()
{
    Zentrova::core::ui::BaseDialog<AbroadStockoutPrintDialog> dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows();
    dialog.Content()->SetOrders(rows);
    // Paper types are chosen by position, so reordering the combo's entries changes what is
    // tested: entry 3 for the look of the dialog, entry 1 for the preview.
    dialog.Content()->findChild<QComboBox *>(QStringLiteral("m_pPaperTypeCombo"))->setCurrentIndex(3);
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_abroad_stockout_print"));
    dialog.Content()->findChild<QComboBox *>(QStringLiteral("m_pPaperTypeCombo"))->setCurrentIndex(1);
    dialog.Content()->findChild<QPushButton *>(QStringLiteral("m_pPreviewBtn"))->click();
    // This line is reached only if the click returns with the preview still open; a preview that
    // blocked in exec() would hold the test up here.
    QPrintPreviewDialog *preview = dialog.Content()->Preview();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Checked before the geometry is forced below, since this state is what shows that the dialog
    // itself asked to be maximised.
    QTRY_VERIFY(preview->isMaximized());
    // Xvfb has no window manager to give a maximised window the screen.
    preview->setGeometry(preview->screen()->availableGeometry());
    CheckLooksWhole(preview, QStringLiteral("trade_abroad_stockout_preview"));
    preview->hide();
}

QTEST_MAIN(tst_AbroadStockoutLooks)
#include "tst_AbroadStockoutLooks.moc"
