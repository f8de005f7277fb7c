/*
 * Shows the one-step dialog and the run's window with sample data and passes both to
 * CheckLooksWhole, each under its own screenshot name. initTestCase prepares once what they read:
 * an app folder, a database, a template with its company, and a sender. Order matters there, as
 * the folder override and the uid decide where the template and sender files go.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/window/EasyProcessingDlg.h"
#include "TradePlugin/window/EasyProcessingProgressBar.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/AwbTemplateEnv.h"
#include "support/LooksWhole.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

// The one-step dialog and the run's window on a real X display: texts
// whole, nothing clipped, with screenshots.
class tst_EasyProcessingLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsItsForm();
    void runWindowShowsItsLines();

private:
    // Declared before m_db, so the folder is removed only after the database object is gone.
    QTemporaryDir m_appDir;
    // Created in initTestCase and not with the class, so that it starts after the app folder has
    // been overridden.
    QScopedPointer<TradeDbEnv> m_db;
};

void tst_EasyProcessingLooks::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
    m_db.reset(new TradeDbEnv);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("easysee"));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    UserInfo::Instance()->SetUserInfo(info);
    const QString dir = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    // The 5 at the end must match the key of the company inserted below, which ties the template
    // to it.
    QVERIFY(WaybillTemplateFixture::Write(dir + QStringLiteral("演示快递"), WaybillTemplateFixture::DemoGroups(),
                                          WaybillTemplateFixture::DemoPaper(), 5));
    QVERIFY(AwbTemplateEnv::WriteScript(dir, QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
    LOGISTICS_INFO company;
    company.logisticsId = 5;
    company.logisticsName = QStringLiteral("演示快递");
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(5, company);
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("13800000000");
    sender.CodeZip = QStringLiteral("310000");
    sender.Province = QStringLiteral("浙江省");
    sender.City = QStringLiteral("杭州市");
    // A long address makes the form show whether its label copes with much text.
    sender.Address = QStringLiteral("文一西路一千一百二十三号某某科技园区五号楼三单元十二层一二零三室");
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
}

void tst_EasyProcessingLooks::dialogShowsItsForm()
{
    Zentrova::core::ui::BaseDialog<EasyProcessingDlg> dialog;
    dialog.Content()->InitData();
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_easy_processing"));
}

void tst_EasyProcessingLooks::runWindowShowsItsLines()
{
    Zentrova::core::ui::BaseDialog<EasyProcessingProgressBar> dialog;
    QList<ORDER_LIST_STRUCT> none;
    // With no orders there is nothing to ship or print, so the run ends by itself and leaves its
    // result lines on show.
    dialog.Content()->SetOrders(none);
    dialog.show();
    // The close button becoming enabled is the sign that the run has ended.
    QTRY_VERIFY(dialog.findChild<QWidget *>(QStringLiteral("closeButton"))->isEnabled());
    // The steps' texts changed; their layout catches up with the posted request.
    QCoreApplication::sendPostedEvents();
    CheckLooksWhole(&dialog, QStringLiteral("trade_easy_processing_result"));
}

QTEST_MAIN(tst_EasyProcessingLooks)
#include "tst_EasyProcessingLooks.moc"
