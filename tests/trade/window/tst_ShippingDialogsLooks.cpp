/*
 * Puts a sender and two sorting centres on disk for one user, then opens three windows that show
 * them and checks the looks of each. The data goes through the plugin's own write functions and
 * path helpers, so the windows are filled by their normal loading. The tests share nothing but
 * those saved files and the running environment, and none of them writes to the files.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/SortingCenterInfoEditor.h"
#include "TradePlugin/request/ZekAreaRequest.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "TradePlugin/window/SenderManageWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using namespace Zentrova::trade;

namespace {

SENDER_INFO Sender()
{
    SENDER_INFO sender;
    sender.Name = "张三丰";
    sender.CompanyName = "橙岭商贸有限公司";
    sender.TelPhone = "13800000000";
    sender.CodeZip = "210000";
    sender.Address = "中山路100号橙岭大厦12楼";
    sender.Province = "江苏";
    sender.City = "江苏2市";
    sender.CityArea = "江苏2市1区";
    sender.Town = "江苏2市1区2镇";
    sender.CustomerCode = "LG0012345";
    return sender;
}

} // namespace

// The sender editor, the sender page and the sorting-centre editor on a real
// X display with the default skin, filled as a merchant would have them.
class tst_ShippingDialogsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorShowsTheRestoredSender();
    void pageShowsTheSenderRow();
    void sortingCentreEditorShowsItsRows();

private:
    Zentrova::test::TradeRequestEnv m_env;
};

void tst_ShippingDialogsLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
    // The uid comes before the writes, since both ini paths are built from CurrentUid(); set
    // later, the data would lie under another user's path.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("looks1"));
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), Sender(), {2, 202, 20201, 2020102}));
    QVERIFY(WriteSortingCenterInfo(GetSortingCenterIniPath(CurrentUid()),
                                   {{"北京", "北京市大兴区亦庄经济开发区1号", "李四", "010-12345678"},
                                    {"上海", "上海市嘉定区2号", "王五", "021-87654321,13900000000"}}));
}

void tst_ShippingDialogsLooks::editorShowsTheRestoredSender()
{
    BaseDialog<SenderInfo> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An exposed window may still be filling its region boxes. The wait ends when no
    // ZekAreaRequest child is left and the town box shows the saved town, so the looks are not
    // checked on a half-filled form.
    QTRY_VERIFY(dialog.Content()->findChildren<ZekAreaRequest *>().isEmpty()
                && dialog.Content()->RegionBox(SenderInfo::Town)->currentText() == "江苏2市1区2镇");

    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_sender_info"));
}

void tst_ShippingDialogsLooks::pageShowsTheSenderRow()
{
    SenderManageWidget page;
    // The page is shown here without a dialog around it, so the test gives it a fixed size before
    // it is laid out on screen.
    page.resize(1000, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    Zentrova::test::CheckLooksWhole(&page, QStringLiteral("trade_sender_page"));
}

void tst_ShippingDialogsLooks::sortingCentreEditorShowsItsRows()
{
    BaseDialog<SortingCenterInfoEditor> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_sorting_centres"));
}

QTEST_MAIN(tst_ShippingDialogsLooks)
#include "tst_ShippingDialogsLooks.moc"
