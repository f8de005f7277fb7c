/*
 * Drives the shop dashboard against a fake shop service and checks its cards, their settings and
 * the overlay that brings closed cards back. Each test starts with an emptied settings table and
 * the standard figures, builds a new dashboard and waits for the first reply to create the cards.
 * Clicks then go through the real buttons, and results are read both from the widgets and from the
 * stored settings. The stores, the network environment and the fake service are shared by all
 * tests, so whatever a test changes in them has to be put back before the next one.
 */
#include "common/core/ui/FlowLayout.h"
#include "common/network/config/AppPaths.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/mainframeui/AddOneGroupModule.h"
#include "shell/mainframeui/AddShopInfoGroupModules.h"
#include "shell/mainframeui/CShopDataWidget.h"
#include "shell/mainframeui/CShopGroupDataSettingWidget.h"
#include "shell/mainframeui/CShopGroupDataShowWidget.h"
#include "shell/mainframeui/CShopGroupDataWidget.h"
#include "shell/mainframe/ShopFigures.h"
#include "shell/settings/SettingsStores.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"
#include "support/FakeShopService.h"
#include "support/NamedChild.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Zentrova::mainframe;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeShopService;
using Zentrova::test::NamedChild;
using Zentrova::test::SettingsFixture;
using Zentrova::test::SettingsStores;
using Figure = FakeShopService::Figure;

namespace {

const QString kGoods = QStringLiteral("商品");
const QString kAmount = QStringLiteral("金额");

// Tests pick entries by position: at(2) is ware_stock and at(5) is amount_today, so new entries
// belong at the end. The order also matters within a group, as the first today figure is the one
// expected as the initial focus. The capital T in ware_Today_sold is deliberate test data: it must
// not count as a today figure.
const QList<Figure> kFigures = {
    {QStringLiteral("ware_today_onsale"), QStringLiteral("在售商品"), kGoods, 120, 1},
    {QStringLiteral("ware_today_new"), QStringLiteral("今日上新"), kGoods, 6, 1},
    {QStringLiteral("ware_stock"), QStringLiteral("库存预警"), kGoods, 3, 0},
    {QStringLiteral("ware_offshelf"), QStringLiteral("已下架"), kGoods, 14, 0},
    {QStringLiteral("ware_Today_sold"), QStringLiteral("售出件数"), kGoods, 40, 2},
    {QStringLiteral("amount_today"), QStringLiteral("今日成交额"), kAmount, 4988, 260},
    {QStringLiteral("amount_month"), QStringLiteral("本月成交额"), kAmount, 98650, 260},
};

// Compares the whole text and returns the first match, or null if there is none. Hidden labels are
// found too, so a test that cares must ask isVisible() itself.
QLabel *LabelWithText(QWidget *parent, const QString &text)
{
    for (QLabel *label : parent->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Works like LabelWithText, for check boxes.
QCheckBox *BoxWithText(QWidget *parent, const QString &text)
{
    for (QCheckBox *box : parent->findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

class tst_ShopDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardsInNameOrderWithIconsAndStoredFocus();
    void uncheckedOtherFigureDisappearsAndTheRestCloseUp();
    void cancelledFocusChangeKeepsTheOldFocus();
    void chosenFocusTakesTheLargeLabels();
    void closedCardComesBackThroughTheOverlay();
    void cancelledOverlayChangesNothing();
    void laterReplyChangesOnlyValues();
    void moduleCardsSortFiguresByTheLowerCaseToday();
    void failedFirstRequestLeavesTheDashboardEmptyUntilTheNextTick();
    void pressOnTheDashboardHidesOtherSubWindows();

private:
    bool ShowDashboard();
    CShopGroupDataShowWidget *Card(const QString &group) const;
    QVariant Stored(const QString &section) const;

    // Members are destroyed in reverse order: the dashboard goes first, then the fake service, and
    // only then the environment whose server it was given.
    SettingsStores m_stores;
    FakeNetworkEnvironment m_env;
    std::unique_ptr<FakeShopService> m_shop;
    std::unique_ptr<CShopDataWidget> m_dashboard;
};

void tst_ShopDashboard::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    QVERIFY(m_stores.Start());
    QVERIFY(m_env.Start());
    // Created only after the environment has started, because it takes that environment's server.
    m_shop.reset(new FakeShopService(m_env.ServiceServer()));
}

// Undoes what an earlier test left behind: stored focus and visibility, the extra figures of
// laterReplyChangesOnlyValues and the failing mode of
// failedFirstRequestLeavesTheDashboardEmptyUntilTheNextTick.
void tst_ShopDashboard::init()
{
    QVERIFY(SettingsFixture::Exec(m_stores.DbPath(SettingsStores::UserConfig), QStringLiteral("DELETE FROM settings")));
    m_shop->SetFigures(kFigures);
    m_shop->SetFailing(false);
}

void tst_ShopDashboard::cleanup()
{
    // Destroying the dashboard here means that none is alive when init() empties the table for the
    // next test.
    m_dashboard.reset();
}

// Returns true once the first reply has built the cards and the window is exposed, and false if
// Built does not come within five seconds. It therefore cannot serve a test whose first request
// fails; that one creates its dashboard itself.
bool tst_ShopDashboard::ShowDashboard()
{
    m_dashboard.reset(new CShopDataWidget);
    m_dashboard->resize(1000, 700);
    m_dashboard->show();
    // The spy sees only signals emitted after this line, so no event loop may run between show()
    // and here.
    QSignalSpy built(m_dashboard->Figures(), &ShopFigures::Built);
    return built.wait(5000) && QTest::qWaitForWindowExposed(m_dashboard.get());
}

// Finds a card by its group name, whether it is visible or closed, and returns null for an unknown
// group.
CShopGroupDataShowWidget *tst_ShopDashboard::Card(const QString &group) const
{
    for (CShopGroupDataShowWidget *card : m_dashboard->findChildren<CShopGroupDataShowWidget *>()) {
        if (card->GroupName() == group)
            return card;
    }
    return nullptr;
}

// Reads from the user settings database and not from a widget, so it shows what was really saved.
// An invalid result stands for a value that was never stored.
QVariant tst_ShopDashboard::Stored(const QString &section) const
{
    return SettingsFixture::StoredValue(m_stores.DbPath(SettingsStores::UserConfig), section,
                                        QStringLiteral("ShopSec"));
}

void tst_ShopDashboard::cardsInNameOrderWithIconsAndStoredFocus()
{
    QVERIFY(ShowDashboard());
    QLayout *flow = NamedChild<QWidget>(m_dashboard.get(), "m_GroupData")->layout();
    QCOMPARE(flow->count(), 2);
    // By character code the goods name (U+5546) sorts before the amount name (U+91D1).
    QCOMPARE(qobject_cast<CShopGroupDataShowWidget *>(flow->itemAt(0)->widget())->GroupName(), kGoods);
    QCOMPARE(qobject_cast<CShopGroupDataShowWidget *>(flow->itemAt(1)->widget())->GroupName(), kAmount);
    QVERIFY(flow->itemAt(0)->geometry().left() < flow->itemAt(1)->geometry().left());
    // The card shows its group's circle where the data view paints it.
    const QMap<QString, QString> icons{{kGoods, QStringLiteral(":/images/circle5.png")},
                                       {kAmount, QStringLiteral(":/images/circle6.png")}};
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        auto *view = Card(it.key())->findChild<CShopGroupDataWidget *>();
        const QImage shown = view->grab().toImage();
        const QImage icon = QImage(it.value()).convertToFormat(QImage::Format_ARGB32);
        // A missing resource gives a null image, which the conversion passes on, so it is caught
        // here before a pixel is read.
        QVERIFY(!icon.isNull());
        const QColor expected = QColor::fromRgba(icon.pixel(74, 4));
        // The icon is expected with its corner at (45, 40) in the view, so its pixel (74, 4) is
        // looked for at (119, 44). The comparison below allows red and green to differ by less
        // than 40 each.
        const QColor seen = shown.pixelColor(45 + 74, 40 + 4);
        QVERIFY2(qAbs(seen.red() - expected.red()) < 40 && qAbs(seen.green() - expected.green()) < 40,
                 qPrintable(it.key()));
    }
    // The table was empty and nothing has been clicked, so building the cards must itself have
    // stored a focus: the first figure of each group.
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_onsale"));
    QCOMPARE(Stored(QStringLiteral("金额_Focus")).toString(), QStringLiteral("amount_today"));
    QCOMPARE(NamedChild<QLabel>(m_dashboard.get(), "ShopDataNote")->text(),
             QStringLiteral("数据更新间隔时间为0.5小时"));
}

void tst_ShopDashboard::uncheckedOtherFigureDisappearsAndTheRestCloseUp()
{
    QVERIFY(ShowDashboard());
    CShopGroupDataShowWidget *card = Card(kGoods);
    auto *view = card->findChild<CShopGroupDataWidget *>();
    // The figures that are not today figures stand in rows 20 pixels apart, starting at 200.
    QCOMPARE(LabelWithText(view, QStringLiteral("库存预警"))->y(), 200);
    QCOMPARE(LabelWithText(view, QStringLiteral("已下架"))->y(), 220);
    QCOMPARE(LabelWithText(view, QStringLiteral("售出件数"))->y(), 240);

    NamedChild<QPushButton>(card, "ShopGroupSetBtn")->click();
    auto *settings = card->findChild<CShopGroupDataSettingWidget *>();
    QVERIFY(settings->isVisible());
    QVERIFY(!view->isVisible());
    BoxWithText(settings, QStringLiteral("库存预警"))->click();
    NamedChild<QPushButton>(settings, "CShopGroupDataSettingWidget_m_OkBtn")->click();

    QVERIFY(view->isVisible());
    // The label is hidden and not deleted, which is why it can still be found by its text.
    QVERIFY(!LabelWithText(view, QStringLiteral("库存预警"))->isVisible());
    // The fake's value depends on how many calls it has answered, so the expected text is worked
    // out from the current count.
    QVERIFY(!LabelWithText(view, FakeShopService::ValueAt(kFigures.at(2), m_shop->Calls()))->isVisible());
    // With the row at 200 gone, the two below move up by 20 each: 220 becomes 200 and 240 becomes
    // 220.
    QCOMPARE(LabelWithText(view, QStringLiteral("已下架"))->y(), 200);
    QCOMPARE(LabelWithText(view, QStringLiteral("售出件数"))->y(), 220);
    QCOMPARE(Stored(QStringLiteral("ware_stock")).toString(), QStringLiteral("0"));
    // A box that was left alone reads as 1 afterwards, not as a missing value.
    QCOMPARE(Stored(QStringLiteral("ware_offshelf")).toString(), QStringLiteral("1"));
}

void tst_ShopDashboard::cancelledFocusChangeKeepsTheOldFocus()
{
    QVERIFY(ShowDashboard());
    CShopGroupDataShowWidget *card = Card(kGoods);
    auto *view = card->findChild<CShopGroupDataWidget *>();
    auto *settings = card->findChild<CShopGroupDataSettingWidget *>();
    NamedChild<QPushButton>(card, "ShopGroupSetBtn")->click();
    QList<QPushButton *> focusButtons = settings->findChildren<QPushButton *>(QStringLiteral("ShopDataItemFocusBtn"));
    // The group has five figures but only two focus buttons, one for each today figure. The
    // disabled button marks the current focus.
    QCOMPARE(focusButtons.size(), 2);
    QVERIFY(!focusButtons.at(0)->isEnabled());
    focusButtons.at(1)->click();
    QVERIFY(focusButtons.at(0)->isEnabled());
    QVERIFY(!focusButtons.at(1)->isEnabled());
    NamedChild<QPushButton>(settings, "CShopGroupDataSettingWidget_m_CancelBtn")->click();
    QVERIFY(!focusButtons.at(0)->isEnabled());
    QVERIFY(focusButtons.at(1)->isEnabled());

    // Opening again and confirming without a change shows that Cancel dropped the choice. Had it
    // only been hidden, OK would now store ware_today_new.
    NamedChild<QPushButton>(card, "ShopGroupSetBtn")->click();
    NamedChild<QPushButton>(settings, "CShopGroupDataSettingWidget_m_OkBtn")->click();
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_onsale"));
    QCOMPARE(LabelWithText(view, QStringLiteral("在售商品"))->y(), 110);
}

void tst_ShopDashboard::chosenFocusTakesTheLargeLabels()
{
    QVERIFY(ShowDashboard());
    CShopGroupDataShowWidget *card = Card(kGoods);
    auto *view = card->findChild<CShopGroupDataWidget *>();
    auto *settings = card->findChild<CShopGroupDataSettingWidget *>();
    // A today figure without the focus stands at the top, at 5; the focused one stands at 110.
    QCOMPARE(LabelWithText(view, QStringLiteral("今日上新"))->y(), 5);
    NamedChild<QPushButton>(card, "ShopGroupSetBtn")->click();
    settings->findChildren<QPushButton *>(QStringLiteral("ShopDataItemFocusBtn")).at(1)->click();
    NamedChild<QPushButton>(settings, "CShopGroupDataSettingWidget_m_OkBtn")->click();

    QLabel *newName = LabelWithText(view, QStringLiteral("今日上新"));
    QCOMPARE(newName->y(), 110);
    // The large name is centred with whole-number division: a view 245 wide and a label 60 wide
    // give 92.
    QCOMPARE(newName->x(), (view->width() - newName->width()) / 2);
    // The former focus takes the place the new one has left, so the two figures swap.
    QCOMPARE(LabelWithText(view, QStringLiteral("在售商品"))->y(), 5);
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_new"));
}

void tst_ShopDashboard::closedCardComesBackThroughTheOverlay()
{
    QVERIFY(ShowDashboard());
    CShopGroupDataShowWidget *card = Card(kAmount);
    NamedChild<QPushButton>(card, "ShopGroupCloseBtn")->click();
    // Closing only hides the card. The same pointer is used again below, when the overlay brings
    // it back.
    QVERIFY(!card->isVisible());
    QCOMPARE(Stored(QStringLiteral("金额_Show")).toString(), QStringLiteral("0"));

    NamedChild<QPushButton>(m_dashboard.get(), "AddShopInfoBtn")->click();
    auto *overlay = m_dashboard->findChild<AddShopInfoGroupModules *>();
    QVERIFY(overlay && overlay->isVisible());
    // The overlay covers the whole dashboard, starting at its top left corner.
    QCOMPARE(overlay->geometry(), m_dashboard->rect());
    QList<AddOneGroupModule *> modules = overlay->findChildren<AddOneGroupModule *>();
    // Closed groups are listed as well, otherwise there would be no way to bring one back.
    QCOMPARE(modules.size(), 2);
    QCheckBox *amountBox = nullptr;
    for (AddOneGroupModule *module : modules) {
        auto *box = NamedChild<QCheckBox>(module, "m_AddBtn");
        const bool isAmount = NamedChild<QLabel>(module, "m_GroupName")->text() == kAmount;
        // A box is checked exactly when its group is shown, so only the amount group's is clear
        // here.
        QCOMPARE(box->isChecked(), !isAmount);
        if (isAmount)
            amountBox = box;
    }
    QVERIFY(amountBox);
    amountBox->click();
    NamedChild<QPushButton>(overlay, "m_CertainBtn")->click();
    QVERIFY(!overlay->isVisible());
    QVERIFY(card->isVisible());
    QCOMPARE(Stored(QStringLiteral("金额_Show")).toString(), QStringLiteral("1"));
    // Only the amount box was clicked, yet the goods group is stored too: confirming writes the
    // state of both groups.
    QCOMPARE(Stored(QStringLiteral("商品_Show")).toString(), QStringLiteral("1"));
}

void tst_ShopDashboard::cancelledOverlayChangesNothing()
{
    QVERIFY(ShowDashboard());
    NamedChild<QPushButton>(m_dashboard.get(), "AddShopInfoBtn")->click();
    auto *overlay = m_dashboard->findChild<AddShopInfoGroupModules *>();
    // Both boxes were checked, so these clicks would close both cards if the overlay were
    // confirmed.
    for (QCheckBox *box : overlay->findChildren<QCheckBox *>(QStringLiteral("m_AddBtn")))
        box->click();
    NamedChild<QPushButton>(overlay, "m_CancelBtn")->click();
    QVERIFY(!overlay->isVisible());
    QVERIFY(Card(kGoods)->isVisible() && Card(kAmount)->isVisible());
    // Not even a default is written on Cancel, so the value is still missing and not 1.
    QVERIFY(!Stored(QStringLiteral("商品_Show")).isValid());

    // The next opening starts again from what is stored.
    NamedChild<QPushButton>(m_dashboard.get(), "AddShopInfoBtn")->click();
    // Nothing is stored, and still the boxes are checked: a group without a stored value counts as
    // shown.
    for (QCheckBox *box : overlay->findChildren<QCheckBox *>(QStringLiteral("m_AddBtn")))
        QVERIFY(box->isChecked());
    // Opening the overlay a second time must not add a second set of modules.
    QCOMPARE(overlay->findChildren<AddOneGroupModule *>().size(), 2);
}

// The first reply decides which cards and labels exist. A later one may bring new figures or
// groups, but these are left out until a dashboard is built anew; only the values of known figures
// change.
void tst_ShopDashboard::laterReplyChangesOnlyValues()
{
    QVERIFY(ShowDashboard());
    const int labelsBefore = m_dashboard->findChildren<QLabel *>().size();
    QList<Figure> more = kFigures;
    // A different figure from ware_Today_sold, since the identifiers differ in the case of one
    // letter. It tests a new figure in a known group, and the next one tests a new group.
    more.append({QStringLiteral("ware_today_sold"), QStringLiteral("今日售出"), kGoods, 1, 1});
    more.append({QStringLiteral("uv_today"), QStringLiteral("今日访客数"), QStringLiteral("访客数"), 1, 1});
    m_shop->SetFigures(more);
    QSignalSpy updated(m_dashboard->Figures(), &ShopFigures::Updated);
    // Calls the timer's slot directly, so the test need not wait for the update interval. The spy
    // above must exist by then.
    m_dashboard->Figures()->OnTimer();
    QVERIFY(updated.wait(5000));
    QCOMPARE(m_dashboard->findChildren<CShopGroupDataShowWidget *>().size(), 2);
    QCOMPARE(m_dashboard->findChildren<QLabel *>().size(), labelsBefore);
    QVERIFY(!LabelWithText(m_dashboard.get(), QStringLiteral("今日售出")));
    auto *view = Card(kAmount)->findChild<CShopGroupDataWidget *>();
    // The call count is read only after the reply has arrived, so that it matches the values now
    // on screen.
    QLabel *value = LabelWithText(view, FakeShopService::ValueAt(kFigures.at(5), m_shop->Calls()));
    QVERIFY(value);
    // This figure has the focus in its group, and its label must be centred again because the new
    // text may have another width.
    QCOMPARE(value->x(), (view->width() - value->width()) / 2);
}

// The split between the two halves of a module goes by the identifier and respects case:
// ware_today_new is a today figure, while ware_Today_sold goes with the others, although its name
// begins alike.
void tst_ShopDashboard::moduleCardsSortFiguresByTheLowerCaseToday()
{
    QVERIFY(ShowDashboard());
    NamedChild<QPushButton>(m_dashboard.get(), "AddShopInfoBtn")->click();
    AddOneGroupModule *goods = nullptr;
    for (AddOneGroupModule *module : m_dashboard->findChildren<AddOneGroupModule *>()) {
        if (NamedChild<QLabel>(module, "m_GroupName")->text() == kGoods)
            goods = module;
    }
    QVERIFY(goods);
    QWidget *today = NamedChild<QWidget>(goods, "m_TodayDataWidget");
    QWidget *other = NamedChild<QWidget>(goods, "m_YestodayDataWidget");
    QVERIFY(LabelWithText(today, QStringLiteral("在售商品")));
    QVERIFY(LabelWithText(today, QStringLiteral("今日上新")));
    QVERIFY(LabelWithText(other, QStringLiteral("库存预警")));
    QVERIFY(LabelWithText(other, QStringLiteral("售出件数")));
    QVERIFY(!LabelWithText(today, QStringLiteral("售出件数")));
    // The card lists it below, not among the today figures.
    auto *view = Card(kGoods)->findChild<CShopGroupDataWidget *>();
    QVERIFY(LabelWithText(view, QStringLiteral("售出件数"))->y() >= 200);
}

void tst_ShopDashboard::failedFirstRequestLeavesTheDashboardEmptyUntilTheNextTick()
{
    // Must be set before the dashboard exists, so that its very first request fails.
    m_shop->SetFailing(true);
    const int callsBefore = m_shop->Calls();
    m_dashboard.reset(new CShopDataWidget);
    m_dashboard->show();
    QSignalSpy built(m_dashboard->Figures(), &ShopFigures::Built);
    // Waits until the service has counted the request, so that the checks below do not pass merely
    // because nothing was asked yet.
    QTRY_COMPARE(m_shop->Calls(), callsBefore + 1);
    QCOMPARE(built.count(), 0);
    QVERIFY(m_dashboard->findChildren<CShopGroupDataShowWidget *>().isEmpty());
    QVERIFY(NamedChild<QLabel>(m_dashboard.get(), "ShopDataNote")->isVisible());

    m_shop->SetFailing(false);
    // Changing the interval of a running QTimer restarts it, so the next tick comes after 10 ms
    // and not after half an hour. The service answers properly again by then, and that tick builds
    // the cards the first request could not.
    m_dashboard->Figures()->findChild<QTimer *>()->setInterval(10);
    QVERIFY(built.wait(5000));
    QCOMPARE(m_dashboard->findChildren<CShopGroupDataShowWidget *>().size(), 2);
}

void tst_ShopDashboard::pressOnTheDashboardHidesOtherSubWindows()
{
    QVERIFY(ShowDashboard());
    QSignalSpy hide(m_dashboard.get(), &CShopDataWidget::HideOtherSubWindow);
    // With the width of 1000 set in ShowDashboard, this point is near the top, in the middle. The
    // click sends a press and a release, and the two together may emit the signal only once.
    QTest::mouseClick(m_dashboard.get(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 20));
    QCOMPARE(hide.count(), 1);
}

int main(int argc, char **argv)
{
    // Widgets need the application object, so it is created before the test object and outlives
    // it.
    QXZekApplication app(argc, argv);
    tst_ShopDashboard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ShopDashboard.moc"
