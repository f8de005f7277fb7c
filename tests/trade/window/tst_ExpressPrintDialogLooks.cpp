/*
 * Sets up one user with three stored orders, a demo waybill template, a sender and a stored
 * printer, then opens the waybill print dialog over those orders and saves a picture of its
 * preview. initTestCase leaves this state in the user's folders and in process-wide singletons, so
 * it has to be complete before dialogAndPreview creates the dialog. Logistics id 2001 ties the two
 * together: the template is written for it and the orders are handed over with it.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/window/ExpressPrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LooksWhole.h"
#include "support/OrdersFixture.h"
#include "support/TestPaths.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QCheckBox>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

// The waybill print dialog on a real X display: its texts whole with the
// demo template chosen, and its preview drawing the template's picture.
class tst_ExpressPrintDialogLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogAndPreview();

private:
    // Declared before m_db, so it is destroyed after it; the folder is deleted together with the
    // test object.
    QTemporaryDir m_appDir;
    QScopedPointer<TradeDbEnv> m_db;
};

void tst_ExpressPrintDialogLooks::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
    m_db.reset(new TradeDbEnv);
    // The uid comes before the template, sender and ini steps, because their paths are all built
    // from CurrentUid().
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("waybillsee"));
    QVERIFY(OrdersFixture::Write(3));
    UserInfo::Instance()->SetUserInfo(Zentrova::core::plugin::PLUGIN_USER_INFO());
    LOGISTICS_INFO demo;
    demo.logisticsId = 2001;
    demo.logisticsName = WaybillTemplateFixture::DemoName();
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(demo.logisticsId, demo);
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(WaybillTemplateFixture::InstallDemo(templates));
    // The name is appended to the folder without a separator, so GetUserTemplatesDir has to return
    // a path that already ends in one.
    QVERIFY(WaybillTemplateFixture::Write(templates + WaybillTemplateFixture::DemoName(),
                                          WaybillTemplateFixture::DemoGroups(), WaybillTemplateFixture::DemoPaper(),
                                          demo.logisticsId));
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("0571-88886666");
    sender.Address = QStringLiteral("文一路1号");
    sender.CodeZip = QStringLiteral("310012");
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
    Zentrova::utils::IniSetting(Zentrova::network::config::GetTradeIniPath(CurrentUid()))
        .SetValue("express", "printer", PrintTarget::PdfName());
}

void tst_ExpressPrintDialogLooks::dialogAndPreview()
{
    Zentrova::core::ui::BaseDialog<ExpressPrintDialog> dialog;
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < 3; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = OrdersFixture::OrderId(i);
        rows << row;
    }
    dialog.Content()->SetOrders(rows, 2001, 2, false);
    // Set outright, so the check does not depend on the state the box starts in.
    dialog.Content()->findChild<QCheckBox *>(QStringLiteral("m_MergeCheckBox"))->setChecked(false);
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_express_print"));
    dialog.Content()->findChild<QPushButton *>(QStringLiteral("m_PreviewBtn"))->click();
    QPrintPreviewDialog *preview = dialog.Content()->Preview();
    QVERIFY(preview);
    // The preview has to be on screen before it is resized and grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Xvfb has no window manager to maximise it.
    preview->resize(900, 1000);
    // grab() renders the widget itself instead of copying the display, so the shot covers the full
    // 900 by 1000 even where the screen is smaller.
    const QImage shot = preview->grab().toImage();
    QVERIFY(shot.save(ScreenshotPath(QStringLiteral("trade_express_preview"))));
    preview->close();
}

QTEST_MAIN(tst_ExpressPrintDialogLooks)
#include "tst_ExpressPrintDialogLooks.moc"
