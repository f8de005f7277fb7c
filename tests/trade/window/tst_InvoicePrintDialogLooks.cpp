/*
 * Puts the slip print dialog on screen with three stored orders and has CheckLooksWhole judge it
 * under the name trade_invoice_print. initTestCase builds what the dialog reads: a temporary
 * application directory, an order database, a signed-in user and one template folder. The single
 * test then hands over the order ids, picks a paper type and shows the window, so it depends on
 * all of that setup having passed.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/InvoicePrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LooksWhole.h"
#include "support/OrdersFixture.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QComboBox>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

// The slip print dialog on a real X display: its texts whole, with a slip
// template chosen.
class tst_InvoicePrintDialogLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsItsForm();

private:
    QTemporaryDir m_appDir;
    QScopedPointer<TradeDbEnv> m_db;
};

void tst_InvoicePrintDialogLooks::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    // Redirected before the database and template are made, so the paths asked for below follow
    // the temporary directory.
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
    m_db.reset(new TradeDbEnv);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slipsee"));
    QVERIFY(OrdersFixture::Write(3));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    UserInfo::Instance()->SetUserInfo(info);
    // The folder is worked out from the current uid, so SetUid has to come before this line.
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/发货单");
    QVERIFY(WaybillTemplateFixture::Write(folder, {}, QSizeF(100, 80)));
    // The store is a singleton; emptying it drops whatever it held before the template was
    // written.
    InvoiceTemplateStore::Instance()->Clear();
}

void tst_InvoicePrintDialogLooks::dialogShowsItsForm()
{
    Zentrova::core::ui::BaseDialog<InvoicePrintDialog> dialog;
    QList<qint64> ids{OrdersFixture::OrderId(0), OrdersFixture::OrderId(1), OrdersFixture::OrderId(2)};
    dialog.Content()->SetOrders(ids);
    dialog.Content()->findChild<QComboBox *>(QStringLiteral("m_PaperTypeCombo"))->setCurrentIndex(4);
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_invoice_print"));
}

QTEST_MAIN(tst_InvoicePrintDialogLooks)
#include "tst_InvoicePrintDialogLooks.moc"
