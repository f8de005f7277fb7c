#include "PluginCentreFixture.h"

#include "message/MsgManager.h"
#include "shell/plugin/PluginCategoryBadges.h"
#include "shell/plugin/PluginCenterChoices.h"
#include "shell/plugin/PluginManager.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::message::MsgManager;
using Zentrova::Plugin::PluginCategoryBadges;
using Zentrova::Plugin::PluginCenterChoices;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginCentreFixture;
using Page = PluginCenterChoices::Page;
using Subscriptions = QMap<int, QList<int>>;

Q_DECLARE_METATYPE(QList<bool>)

namespace {

const QString kTrade = QStringLiteral("交易管理");
const QString kWare = QStringLiteral("商品管理");

QStringList CheckedNames(const Page &page)
{
    QStringList names;
    for (const PluginCenterChoices::Entry &entry : page.entries) {
        if (entry.checked)
            names << entry.name;
    }
    return names;
}

// What the centre's page of a category does when the merchant changes its
// choice to chosen and moves on.
void ChooseOnPage(PluginCenterChoices &choices, const QString &category, const QStringList &chosen)
{
    choices.PageOf(category);
    choices.MarkPageChanged();
    choices.KeepPage(category, chosen);
}

QStringList BadgeTexts(const QList<PluginCategoryBadges::Badge> &badges)
{
    QStringList texts;
    for (const PluginCategoryBadges::Badge &badge : badges)
        texts << badge.categoryName + QLatin1Char('=') + PluginCategoryBadges::Text(badge.count);
    return texts;
}

} // namespace

class tst_PluginCenterChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pagesByKindOfCategory();
    void singleChoiceKeepsExactlyTheClickedOne_data();
    void singleChoiceKeepsExactlyTheClickedOne();
    void changedPageIsKeptAndShownAgain();
    void unchangedPageKeepsNothing();
    void okWithoutChangeSendsNothing();
    void visibilityAloneSendsOnlyTheVisibility();
    void choicesOfTwoCategoriesGoTogether();
    void failedSubscriptionChangeKeepsEverything();
    void failedVisibilityChangeKeepsOnlyTheVisibilities();
    void discardShowsTheStoredStateAgain();

    void badgeTexts_data();
    void badgeTexts();
    void badgesCountUnreadMessagesPerCategory();
    void badgesCountPastAnUnknownIdentity();
    void markingReadClearsTheCategorysBadge();

private:
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }

    PluginCentreFixture m_fixture;
};

void tst_PluginCenterChoices::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginCenterChoices::init()
{
    QVERIFY(m_fixture.NewCatalogue());
    QVERIFY(m_fixture.ClearMsgs());
    m_fixture.Server().ClearCalls();
}

void tst_PluginCenterChoices::cleanupTestCase()
{
    PluginManager::DestroyInstance();
    MsgManager::DestroyInstance();
}

void tst_PluginCenterChoices::pagesByKindOfCategory()
{
    QVERIFY(m_fixture.NewCatalogue({QStringLiteral("2")}));
    PluginCenterChoices choices(m_fixture.Manager());

    const Page trade = choices.PageOf(kTrade);
    QCOMPARE(trade.kind, PluginCenterChoices::PluginList);
    QCOMPARE(trade.categoryId, 1);
    QVERIFY(trade.singleChoice);
    QVERIFY(trade.visible);
    QCOMPARE(trade.entries.size(), 3);
    QCOMPARE(trade.entries.at(0).pluginId, 11);
    QCOMPARE(CheckedNames(trade), QStringList{QStringLiteral("发货助手")});
    const Page ware = choices.PageOf(kWare);
    QVERIFY(!ware.singleChoice);
    QVERIFY(!ware.visible);
    QCOMPARE(choices.PageOf(QStringLiteral("营销工具")).kind, PluginCenterChoices::NoPlugins);
    const Page limited = choices.PageOf(QStringLiteral("受限类别"));
    QCOMPARE(limited.kind, PluginCenterChoices::NoPolicy);
    QVERIFY(limited.entries.isEmpty());
    QCOMPARE(choices.PageOf(QStringLiteral("已下架")).kind, PluginCenterChoices::UnknownCategory);
}

void tst_PluginCenterChoices::singleChoiceKeepsExactlyTheClickedOne_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QList<bool>>("after");
    QTest::newRow("single: another one") << QList<bool>{false, true, false, true} << 2 << true << true
                                         << QList<bool>{false, false, true, false};
    QTest::newRow("single: the checked one clicked off") << QList<bool>{false, true, false} << 1 << false << true
                                                         << QList<bool>{false, true, false};
    QTest::newRow("single: first pick") << QList<bool>{false, false} << 0 << true << true << QList<bool>{true, false};
    QTest::newRow("multiple: off") << QList<bool>{true, true} << 0 << false << false << QList<bool>{false, true};
    QTest::newRow("multiple: on") << QList<bool>{false, true} << 0 << true << false << QList<bool>{true, true};
    QTest::newRow("index outside") << QList<bool>{true} << 3 << true << true << QList<bool>{true};
}

void tst_PluginCenterChoices::singleChoiceKeepsExactlyTheClickedOne()
{
    QFETCH(QList<bool>, before);
    QFETCH(int, index);
    QFETCH(bool, checked);
    QFETCH(bool, single);
    QFETCH(QList<bool>, after);
    QCOMPARE(PluginCenterChoices::AfterClick(before, index, checked, single), after);
}

void tst_PluginCenterChoices::changedPageIsKeptAndShownAgain()
{
    PluginCenterChoices choices(m_fixture.Manager());
    choices.PageOf(kTrade);
    choices.MarkPageChanged();

    choices.KeepPage(kTrade, {QStringLiteral("打单助手")});
    choices.PageOf(kWare);

    QVERIFY(!choices.IsPageChanged());
    QCOMPARE(CheckedNames(choices.PageOf(kTrade)), QStringList{QStringLiteral("打单助手")});
    QCOMPARE(CheckedNames(choices.PageOf(kWare)), QStringList{QStringLiteral("商品搬家")});
}

void tst_PluginCenterChoices::unchangedPageKeepsNothing()
{
    PluginCenterChoices choices(m_fixture.Manager());

    choices.KeepPage(kTrade, {QStringLiteral("打单助手")});

    QVERIFY(choices.PendingChoices().isEmpty());
}

void tst_PluginCenterChoices::okWithoutChangeSendsNothing()
{
    PluginCenterChoices choices(m_fixture.Manager());
    QString failure;

    QVERIFY(choices.Commit(failure));

    QVERIFY(failure.isEmpty());
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
}

void tst_PluginCenterChoices::visibilityAloneSendsOnlyTheVisibility()
{
    PluginCenterChoices choices(m_fixture.Manager());
    choices.SetVisibility(kWare, false);
    QString failure;

    QVERIFY(choices.Commit(failure));

    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 1);
    QCOMPARE(m_fixture.Service().Hidden(), QStringList{QStringLiteral("2")});
    QVERIFY(choices.PendingVisibilities().isEmpty());
    QVERIFY(!choices.PageOf(kWare).visible);
}

void tst_PluginCenterChoices::choicesOfTwoCategoriesGoTogether()
{
    PluginCenterChoices choices(m_fixture.Manager());
    ChooseOnPage(choices, kTrade, {QStringLiteral("订单助手")});
    ChooseOnPage(choices, kWare, {QStringLiteral("商品搬家"), QStringLiteral("图片空间")});
    QString failure;

    QVERIFY(choices.Commit(failure));

    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 1);
    QCOMPARE(m_fixture.Service().Subscriptions(), (Subscriptions{{1, {11}}, {2, {21, 22}}}));
    QVERIFY(choices.PendingChoices().isEmpty());
    QCOMPARE(CheckedNames(choices.PageOf(kTrade)), QStringList{QStringLiteral("订单助手")});
}

void tst_PluginCenterChoices::failedSubscriptionChangeKeepsEverything()
{
    m_fixture.Server().On(FakePluginService::SubscribeChangeMethod, FakeApiReply::Error("7", QStringLiteral("失败")));
    PluginCenterChoices choices(m_fixture.Manager());
    ChooseOnPage(choices, kTrade, {QStringLiteral("订单助手")});
    choices.SetVisibility(kWare, false);
    QString failure;

    QVERIFY(!choices.Commit(failure));

    QCOMPARE(failure, QStringLiteral("更改订阅关系失败"));
    QCOMPARE(choices.PendingChoices().value(kTrade), QStringList{QStringLiteral("订单助手")});
    QCOMPARE(choices.PendingVisibilities().value(kWare, true), false);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
    QVERIFY(m_fixture.Manager()->IsSubscribed(1, 12));
}

void tst_PluginCenterChoices::failedVisibilityChangeKeepsOnlyTheVisibilities()
{
    m_fixture.Server().On(FakePluginService::HiddenSetMethod, FakeApiReply::Error("7", QStringLiteral("失败")));
    PluginCenterChoices choices(m_fixture.Manager());
    ChooseOnPage(choices, kTrade, {QStringLiteral("订单助手")});
    choices.SetVisibility(kWare, false);
    QString failure;

    QVERIFY(!choices.Commit(failure));

    QCOMPARE(failure, QStringLiteral("更改类别显隐失败"));
    QVERIFY(choices.PendingChoices().isEmpty());
    QVERIFY(m_fixture.Manager()->IsSubscribed(1, 11));
    QCOMPARE(choices.PendingVisibilities(), (QMap<QString, bool>{{kWare, false}}));
}

void tst_PluginCenterChoices::discardShowsTheStoredStateAgain()
{
    PluginCenterChoices choices(m_fixture.Manager());
    ChooseOnPage(choices, kTrade, {QStringLiteral("订单助手")});
    choices.SetVisibility(kTrade, false);
    choices.MarkPageChanged();

    choices.Discard();

    QVERIFY(!choices.IsPageChanged());
    const Page trade = choices.PageOf(kTrade);
    QCOMPARE(CheckedNames(trade), QStringList{QStringLiteral("发货助手")});
    QVERIFY(trade.visible);
    QString failure;
    QVERIFY(choices.Commit(failure));
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
}

void tst_PluginCenterChoices::badgeTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("below zero") << -3 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("1");
    QTest::newRow("seven") << 7 << QStringLiteral("7");
    QTest::newRow("99") << 99 << QStringLiteral("99");
    QTest::newRow("100") << 100 << QStringLiteral("99+");
    QTest::newRow("150") << 150 << QStringLiteral("99+");
}

void tst_PluginCenterChoices::badgeTexts()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(PluginCategoryBadges::Text(count), text);
}

void tst_PluginCenterChoices::badgesCountUnreadMessagesPerCategory()
{
    QVERIFY(PluginCategoryBadges::Collect().isEmpty());
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 7));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-1"), 150));

    QCOMPARE(BadgeTexts(PluginCategoryBadges::Collect()),
             QStringList({QStringLiteral("交易管理=99+"), QStringLiteral("商品管理=7")}));
}

void tst_PluginCenterChoices::badgesCountPastAnUnknownIdentity()
{
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-1"), 2));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-15"), 1));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 3));

    QCOMPARE(BadgeTexts(PluginCategoryBadges::Collect()),
             QStringList({QStringLiteral("交易管理=2"), QStringLiteral("商品管理=3")}));
}

void tst_PluginCenterChoices::markingReadClearsTheCategorysBadge()
{
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-1"), 4));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 3));
    QSignalSpy changed(MsgManager::Instance(), &MsgManager::SignalNewPluginMsgChanged);

    QVERIFY(!PluginCategoryBadges::MarkRead(QStringLiteral("营销工具")));
    QVERIFY(PluginCategoryBadges::MarkRead(kTrade));

    QCOMPARE(BadgeTexts(PluginCategoryBadges::Collect()), QStringList{QStringLiteral("商品管理=3")});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 3);
    QVERIFY(!PluginCategoryBadges::MarkRead(kTrade));
}

QTEST_GUILESS_MAIN(tst_PluginCenterChoices)

#include "tst_PluginCenterChoices.moc"
