/*
 * Shows the settings dialog once for each table row, opened at that row's page, and passes it to
 * CheckLooksWhole under the row's name. QTest runs initTestCase before the rows, so the skin, the
 * user config and the current user's uid are set before a dialog is built.
 */
#include "TradePlugin/settings/SettingsFrame.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::SettingsFrame;
using zentrova::settings::CUserConfig;

// The order settings' four pages on a real X display with the default skin.
class tst_OrderSettingsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShowsWhole_data();
    void pageShowsWhole();

private:
    // Built with the test object, so it exists before initTestCase runs and outlives the dialogs.
    Zentrova::test::TradeDbEnv m_db;
};

void tst_OrderSettingsLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(CUserConfig::Instance().InitUserConfig(CUserConfig::PROVIDER_DB, QStringLiteral("looks")));
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("looks"));
}

void tst_OrderSettingsLooks::pageShowsWhole_data()
{
    QTest::addColumn<int>("page");
    // The row name reaches the check through currentDataTag, so renaming a row changes the name
    // the check receives.
    QTest::newRow("trade_settings_download") << 0;
    QTest::newRow("trade_settings_columns") << 1;
    QTest::newRow("trade_settings_one_step") << 2;
    QTest::newRow("trade_settings_insured") << 3;
}

void tst_OrderSettingsLooks::pageShowsWhole()
{
    QFETCH(int, page);
    BaseDialog<SettingsFrame> dialog;
    dialog.Content()->ShowPage(page);
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QString::fromLatin1(QTest::currentDataTag()));
}

QTEST_MAIN(tst_OrderSettingsLooks)
#include "tst_OrderSettingsLooks.moc"
