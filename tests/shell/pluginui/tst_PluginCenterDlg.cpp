/*
 * Drives the plug-in centre dialog against a fake server and checks both what it shows and which
 * calls it sends. Open() builds and fills the dialog and then clears the server's call list, so
 * CallsOf() counts just what later clicks cause. The helpers find widgets by object name or entry
 * name and act on them as a user would. The fixture is shared by the test functions: init() renews
 * its catalogue and messages, cleanup() drops the dialog, and the two singletons are destroyed
 * after the last test. A box that blocks needs its answer queued before the click that raises it.
 */
#include "shell/plugin/PluginCentreFixture.h"

#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "message/MsgManager.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/pluginui/MultiChoiceButton.h"
#include "shell/pluginui/MultiChoiceWidget.h"
#include "shell/pluginui/PluginCategoryListWidget.h"
#include "shell/pluginui/PluginCenterDlg.h"
#include "shell/pluginui/PluginItemEvalationWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/QPluginButton.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include <memory>

using Zentrova::message::MsgManager;
using Zentrova::Plugin::MultiChoiceButton;
using Zentrova::Plugin::MultiChoiceWidget;
using Zentrova::Plugin::PluginCategoryListWidget;
using Zentrova::Plugin::PluginCenterDlg;
using Zentrova::Plugin::PluginItemEvalationWidget;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::QPluginButton;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::PluginCentreFixture;
using CentreDialog = Zentrova::core::ui::TransBaseDialog<PluginCenterDlg>;
using Subscriptions = QMap<int, QList<int>>;

namespace {

// These are rows of the category list, not category ids. Row 1, for example, is the category the
// service knows as 2.
const int kTrade = 0;
const int kWare = 1;
const int kMarket = 2;
const int kLimited = 3;

// How many clearly red pixels the badge place of a row holds.
int RedPixelsInBadge(PluginCategoryListWidget *list, int row)
{
    // visualItemRect() answers in viewport coordinates, so the viewport is grabbed and not the
    // whole list with its frame.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect item = list->visualItemRect(list->item(row));
    // The two points are inclusive corners measured from the item's top right. An item with right
    // edge 199 and top 0 gives x 168 to 193 and y 8 to 25, an area of 26 by 18 pixels.
    const QRect badge(QPoint(item.right() - 31, item.top() + 8), QPoint(item.right() - 6, item.top() + 25));
    int red = 0;
    for (int y = badge.top(); y <= badge.bottom(); ++y) {
        for (int x = badge.left(); x <= badge.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // The condition adds 0 or 1. The limits are loose enough to take in slightly blended
            // edge pixels, while white text and grey backgrounds fail on green and blue.
            red += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90;
        }
    }
    return red;
}

} // namespace

class tst_PluginCenterDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formAndFirstCategory();
    void emptyCategoryShowsComingSoon();
    void limitedCategoryShowsNoPolicyAndNoEntries();
    void singleChoiceKeepsOneChecked();
    void changesSurviveASwitchAndGoWithOk();
    void okWithoutChangeSendsNothingAndAccepts();
    void visibilityAloneSendsOnlyTheVisibility();
    void failedSubscriptionChangeKeepsEverything();
    void failedVisibilityChangeKeepsOnlyTheVisibility();
    void cancelThenReopenShowsTheStoredState();
    void shownCategoryReachesTheMessageLibrary();
    void badgesShowCountsAndGoWhenRead();
    void badgesCountPastAnUnknownIdentity();
    void screenshotWithBadgeEntriesAndRatings();
    void iconTipIsTheIntroductionUnlessRefused_data();
    void iconTipIsTheIntroductionUnlessRefused();
    void choicePanelReportsTheChosenPlugin();

private:
    // Valid only while m_dialog is set, that is from Open() or a test's own reset() until
    // cleanup().
    PluginCenterDlg *Centre() const { return m_dialog->Content(); }
    PluginCategoryListWidget *List() const;
    QList<QPluginButton *> ShownEntries() const;
    QPluginButton *Entry(const QString &name) const;
    QStringList CheckedNames() const;
    void Choose(int row);
    void ClickChoice(const QString &name);
    // The category's "在工具栏显示" box.
    QCheckBox *ShownBox() const;
    void ClickOk();
    // Opens the centre, lets method fail, changes the first category's choice
    // and visibility and presses OK: the text of the one error box that comes.
    QString OkWithFailing(const QByteArray &method);
    void Open();
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }

    PluginCentreFixture m_fixture;
    // Empty between tests. A test that needs to watch the dialog being filled creates it itself
    // instead of calling Open().
    std::unique_ptr<CentreDialog> m_dialog;
};

void tst_PluginCenterDlg::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    // The fixture has to be started before its application directory is asked for and made the
    // path the program uses.
    QVERIFY(m_fixture.Start());
    Zentrova::network::config::OverrideAppDirPath(m_fixture.AppDir());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(true);
}

void tst_PluginCenterDlg::init()
{
    QVERIFY(m_fixture.NewCatalogue());
    QVERIFY(m_fixture.ClearMsgs());
}

void tst_PluginCenterDlg::cleanup()
{
    // QtTest runs this after a failed test too, so a dialog left open by an early return does not
    // reach the next test. It also means the dialog is gone before cleanupTestCase() destroys the
    // managers.
    m_dialog.reset();
}

void tst_PluginCenterDlg::cleanupTestCase()
{
    PluginManager::DestroyInstance();
    MsgManager::DestroyInstance();
}

// The dialog as the home page makes it: once, filled once, then shown.
void tst_PluginCenterDlg::Open()
{
    m_dialog.reset(new CentreDialog);
    Centre()->InitData();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Forgets the calls made while the dialog was loading. Without this the tests that expect zero
    // or one call would count those as well.
    m_fixture.Server().ClearCalls();
}

PluginCategoryListWidget *tst_PluginCenterDlg::List() const
{
    return Centre()->findChild<PluginCategoryListWidget *>(QStringLiteral("m_pPluginTypeList"));
}

QList<QPluginButton *> tst_PluginCenterDlg::ShownEntries() const
{
    QList<QPluginButton *> shown;
    for (QPluginButton *entry : Centre()->findChildren<QPluginButton *>()) {
        // isHidden() is true just for a widget that is itself hidden, whatever its parents' state.
        // Entries therefore still count as shown when the dialog around them is not visible.
        if (!entry->isHidden())
            shown << entry;
    }
    return shown;
}

QPluginButton *tst_PluginCenterDlg::Entry(const QString &name) const
{
    // Hidden entries are not searched, and a name that is not shown gives null. Use it directly
    // only where the name is sure to be in the current category.
    for (QPluginButton *entry : ShownEntries()) {
        if (entry->GetName() == name)
            return entry;
    }
    return nullptr;
}

QStringList tst_PluginCenterDlg::CheckedNames() const
{
    QStringList names;
    for (QPluginButton *entry : ShownEntries()) {
        if (entry->IsChecked())
            names << entry->GetName();
    }
    return names;
}

void tst_PluginCenterDlg::Choose(int row)
{
    List()->setCurrentRow(row);
}

void tst_PluginCenterDlg::ClickChoice(const QString &name)
{
    QPluginButton *entry = Entry(name);
    // A failed check returns from this helper only. It marks the test as failed and spares the
    // null entry below, but the calling test runs on.
    QVERIFY2(entry, qPrintable(name));
    // The entry's choice is a radio button or another button depending on the category, so it is
    // looked up by the common base class.
    entry->findChild<QAbstractButton *>()->click();
}

QCheckBox *tst_PluginCenterDlg::ShownBox() const
{
    return Centre()->findChild<QCheckBox *>(QStringLiteral("checkBox"));
}

void tst_PluginCenterDlg::ClickOk()
{
    Centre()->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

QString tst_PluginCenterDlg::OkWithFailing(const QByteArray &method)
{
    Open();
    // Set after Open(), so the dialog loads with the normal replies and only later calls to this
    // method meet the error.
    m_fixture.Server().On(method, FakeApiReply::Error("7", QStringLiteral("失败")));
    ClickChoice(QStringLiteral("订单助手"));
    ShownBox()->click();
    ModalAnswers answers;
    // Queued before the click on OK, because a modal box runs its own event loop and ClickOk()
    // would not return until something closes it.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));

    ClickOk();

    // No box, a second box or an unused answer gives an empty string, which then fails the
    // caller's check for the message.
    return answers.Pending() == 0 && answers.Seen().size() == 1 ? answers.Seen().first() : QString();
}

void tst_PluginCenterDlg::formAndFirstCategory()
{
    Open();
    QCOMPARE(Centre()->size(), QSize(600, 360));
    QCOMPARE(Centre()->windowTitle(), QStringLiteral("插件中心"));
    auto *tabs = Centre()->findChild<QTabBar *>(QStringLiteral("PluginCenterTabBar"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("工具栏插件"));
    QCOMPARE(List()->count(), 4);
    QCOMPARE(List()->currentRow(), kTrade);
    QCOMPARE(ShownEntries().size(), 3);
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("发货助手")});
    // The trade category takes one choice, which is why its entries carry radio buttons.
    QVERIFY(Entry(QStringLiteral("发货助手"))->findChild<QRadioButton *>());
    QVERIFY(ShownBox()->isChecked());
    auto *line = Entry(QStringLiteral("订单助手"))->findChild<PluginItemEvalationWidget *>();
    // isVisible() also needs the parents to be shown, which Open() has waited for. Of these two
    // entries only the first has its rating line on view.
    QVERIFY(line->isVisible());
    QVERIFY(!Entry(QStringLiteral("发货助手"))->findChild<PluginItemEvalationWidget *>()->isVisible());
}

void tst_PluginCenterDlg::emptyCategoryShowsComingSoon()
{
    Open();
    Choose(kMarket);

    QVERIFY(ShownEntries().isEmpty());
    QCOMPARE(Centre()->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->styleSheet(),
             QStringLiteral("border-image: url(:/images/coming_soon.png);"));
    // With nothing to choose, the visibility box, the labels and the separator have to go too. The
    // name is passed as the failure message to tell which one stayed.
    for (const char *name : {"checkBox", "label", "label_2", "m_pSeparator"})
        QVERIFY2(Centre()->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);

    Choose(kWare);
    // The picture is set as a style sheet on a widget the categories share, so moving to a
    // category with entries must clear it and bring the labels back.
    QVERIFY(Centre()->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->styleSheet().isEmpty());
    QVERIFY(!Centre()->findChild<QWidget *>(QStringLiteral("label"))->isHidden());
}

void tst_PluginCenterDlg::limitedCategoryShowsNoPolicyAndNoEntries()
{
    Open();
    Choose(kLimited);

    QVERIFY(ShownEntries().isEmpty());
    // The no-policy picture sits on a different widget from the coming-soon picture of an empty
    // category, so the two states are told apart by where the style sheet is.
    QCOMPARE(Centre()->findChild<QWidget *>(QStringLiteral("PluginListWidget"))->styleSheet(),
             QStringLiteral("background-image: url(:/images/no_policy.png);"));
    QVERIFY(Centre()->findChild<QWidget *>(QStringLiteral("checkBox"))->isHidden());
    QVERIFY(Centre()->findChild<QWidget *>(QStringLiteral("label"))->isHidden());
}

// Hidden entries are covered where the page's states are worked out.
void tst_PluginCenterDlg::singleChoiceKeepsOneChecked()
{
    Open();
    // Clicking the entry that is already checked must leave it checked, as a single-choice
    // category cannot be emptied by a click.
    ClickChoice(QStringLiteral("发货助手"));
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("发货助手")});

    ClickChoice(QStringLiteral("打单助手"));
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("打单助手")});

    // A multiple-choice category takes any number, none included.
    Choose(kWare);
    ClickChoice(QStringLiteral("图片空间"));
    ClickChoice(QStringLiteral("商品搬家"));
    // The category starts with 商品搬家 checked. The first click adds 图片空间 and the second takes 商品搬家
    // away, leaving one.
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("图片空间")});
}

void tst_PluginCenterDlg::changesSurviveASwitchAndGoWithOk()
{
    Open();
    ClickChoice(QStringLiteral("订单助手"));
    Choose(kWare);
    // The second category shows its own stored choice, untouched by the pending change in the
    // first.
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("商品搬家")});
    Choose(kTrade);
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("订单助手")});
    Choose(kWare);
    ClickChoice(QStringLiteral("图片空间"));

    ClickOk();

    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
    // Two categories were changed but one call carries both, and no visibility call goes out
    // because neither box was clicked.
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 1);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
    // In the single-choice category 1 the new plug-in 11 replaces the old choice, while in
    // category 2 plug-in 22 joins the subscribed 21.
    QCOMPARE(m_fixture.Service().Subscriptions(), (Subscriptions{{1, {11}}, {2, {21, 22}}}));
}

void tst_PluginCenterDlg::okWithoutChangeSendsNothingAndAccepts()
{
    Open();
    // Switching stores and restores the choices of a category. Going there and back without a
    // click must not count as a change.
    Choose(kWare);
    Choose(kTrade);

    ClickOk();

    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
}

void tst_PluginCenterDlg::visibilityAloneSendsOnlyTheVisibility()
{
    Open();
    Choose(kWare);
    ShownBox()->click();

    ClickOk();

    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 1);
    // The service records the category's id, so the second row appears here as "2".
    QCOMPARE(m_fixture.Service().Hidden(), QStringList{QStringLiteral("2")});
}

void tst_PluginCenterDlg::failedSubscriptionChangeKeepsEverything()
{
    const QString error = OkWithFailing(FakePluginService::SubscribeChangeMethod);

    QVERIFY2(error.contains(QStringLiteral("更改订阅关系失败")), qPrintable(error));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("订单助手")});
    // The subscription change goes first, and when it fails the visibility change is not tried.
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
    // Leaving the category and coming back shows that the unsent changes are kept as pending state
    // and not merely left in the widgets.
    Choose(kWare);
    Choose(kTrade);
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("订单助手")});
    QVERIFY(!ShownBox()->isChecked());
}

void tst_PluginCenterDlg::failedVisibilityChangeKeepsOnlyTheVisibility()
{
    const QString error = OkWithFailing(FakePluginService::HiddenSetMethod);

    QVERIFY2(error.contains(QStringLiteral("更改类别显隐失败")), qPrintable(error));
    QVERIFY(m_dialog->isVisible());
    // The subscription went through before the visibility failed, so the service already holds
    // plug-in 11 while the dialog stays open with the box still off.
    QCOMPARE(m_fixture.Service().Subscriptions().value(1), QList<int>{11});
    QVERIFY(!ShownBox()->isChecked());

    // Replaces the error reply for this method, so the next OK can succeed.
    m_fixture.Server().On(FakePluginService::HiddenSetMethod,
                          FakeApiReply::Response("plugin_category_hidden_response", "{\"code\":0}"));
    ClickOk();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The second OK does not send the subscription again, as it was already accepted. The
    // visibility was sent twice, once failing and once on the retry.
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 1);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 2);
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::HiddenSetMethod).last().ParamJsonObject().value(
                 QStringLiteral("category_ids")).toString(),
             QStringLiteral("1"));
}

void tst_PluginCenterDlg::cancelThenReopenShowsTheStoredState()
{
    Open();
    ClickChoice(QStringLiteral("订单助手"));
    ShownBox()->click();
    Choose(kWare);
    ClickChoice(QStringLiteral("图片空间"));

    Centre()->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QVERIFY(!m_dialog->isVisible());
    // The same dialog is shown again without another InitData(), so it has to drop the cancelled
    // changes by itself.
    m_dialog->show();

    QVERIFY(Centre()->isVisible());
    // The list is still on the second category, now with its stored choice and without the 图片空间
    // clicked before the cancel.
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("商品搬家")});
    Choose(kTrade);
    QCOMPARE(CheckedNames(), QStringList{QStringLiteral("发货助手")});
    QVERIFY(ShownBox()->isChecked());
    // An OK straight after reopening sends nothing, which shows that no cancelled change is still
    // waiting to be sent.
    ClickOk();
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::HiddenSetMethod), 0);
}

void tst_PluginCenterDlg::shownCategoryReachesTheMessageLibrary()
{
    m_dialog.reset(new CentreDialog);
    // The spy has to be connected before InitData(), or the announcement of the first category
    // could be missed. That is why Open() is not used here.
    QSignalSpy shown(Centre(), &PluginCenterDlg::SignalCurCategoryChanged);
    Centre()->InitData();
    m_dialog->show();

    Choose(kWare);
    Choose(kLimited);
    m_dialog->hide();

    QStringList identities;
    for (const QList<QVariant> &arguments : shown)
        identities << arguments.first().toString();
    // One signal for the first category, one for each switch, and an empty identity when the
    // dialog is hidden, meaning no category is on view any more.
    QCOMPARE(identities, QStringList({QStringLiteral("identity-1"), QStringLiteral("identity-2"),
                                      QStringLiteral("identity-4"), QString()}));
}

void tst_PluginCenterDlg::badgesShowCountsAndGoWhenRead()
{
    // Messages are seeded before Open(), so the badges are there when the dialog first shows.
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-1"), 2));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 150));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-3"), 7));
    Open();

    // The first category is chosen at once, so its messages are read.
    QCOMPARE(RedPixelsInBadge(List(), kTrade), 0);
    QVERIFY(RedPixelsInBadge(List(), kWare) > 20);
    QVERIFY(RedPixelsInBadge(List(), kMarket) > 5);
    // A count of 150 must paint more red than a count of 7. The limits of 20 and 5 pixels only
    // tell a badge from no badge.
    QVERIFY(RedPixelsInBadge(List(), kWare) > RedPixelsInBadge(List(), kMarket));
    QCOMPARE(RedPixelsInBadge(List(), kLimited), 0);

    // Choosing the row reads its messages and takes away its badge alone; the badge of the market
    // row must stay.
    Choose(kWare);
    QCOMPARE(RedPixelsInBadge(List(), kWare), 0);
    QVERIFY(RedPixelsInBadge(List(), kMarket) > 5);
}

void tst_PluginCenterDlg::badgesCountPastAnUnknownIdentity()
{
    // Stored ahead of the messages for identity-2. Counting must go on past it, or the second row
    // would show no badge.
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-15"), 3));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 3));
    Open();

    QVERIFY(RedPixelsInBadge(List(), kWare) > 5);
}

void tst_PluginCenterDlg::screenshotWithBadgeEntriesAndRatings()
{
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-2"), 150));
    QVERIFY(m_fixture.SeedNewPluginMsgs(QStringLiteral("identity-3"), 7));
    Open();
    // The icon arrives after the dialog is shown. The check is repeated while events run, so the
    // screenshot is not taken with an empty icon.
    QTRY_VERIFY(!Entry(QStringLiteral("订单助手"))->findChildren<QLabel *>().first()->pixmap(Qt::ReturnByValue).isNull());

    QVERIFY(m_dialog->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("plugin-centre"))));
    Zentrova::test::CheckTextsFit(m_dialog.get());
    Zentrova::test::CheckNoOverlap(m_dialog.get());
}

void tst_PluginCenterDlg::iconTipIsTheIntroductionUnlessRefused_data()
{
    QTest::addColumn<QByteArray>("cached");
    QTest::addColumn<QString>("tip");
    QTest::newRow("loaded") << QByteArray() << QStringLiteral("批量处理订单");
    // A row with bytes plants them as the cached icon. They do not decode as a picture, so the tip
    // explains the refusal instead of introducing the plug-in.
    QTest::newRow("refused") << QByteArray("no picture at all") << QStringLiteral("图片格式不支持，仅支持JPG、PNG、GIF、BMP");
}

void tst_PluginCenterDlg::iconTipIsTheIntroductionUnlessRefused()
{
    QFETCH(QByteArray, cached);
    QFETCH(QString, tip);
    const QString path = PluginManager::GetPluginIconPath(QStringLiteral("订单助手"));
    // Removes an icon cached by an earlier test, so the "loaded" row starts without a file.
    QFile::remove(path);
    // Runs on every way out, also when a failed check returns early, so the broken icon never
    // reaches another test.
    const auto forget = qScopeGuard([&] { QFile::remove(path); });
    if (!cached.isEmpty()) {
        // The file is closed at the end of this block. Its content is therefore on disk before
        // Open() has the dialog look for icons.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(cached) == cached.size());
    }
    Open();
    QLabel *icon = Entry(QStringLiteral("订单助手"))->findChildren<QLabel *>().first();

    // Waits for either outcome, a picture or a text in its place. Waiting for the picture alone
    // would time out on the refused row.
    QTRY_VERIFY(!icon->pixmap(Qt::ReturnByValue).isNull() || !icon->text().isEmpty());

    QCOMPARE(icon->toolTip(), tip);
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).isNull(), !cached.isEmpty());
}

void tst_PluginCenterDlg::choicePanelReportsTheChosenPlugin()
{
    QWidget holder;
    holder.resize(400, 300);
    // Owned by holder through the parent link, so it must not be deleted here.
    auto *panel = new MultiChoiceWidget(&holder);
    panel->move(30, 40);
    Zentrova::core::plugin::PluginInfo first;
    first.id = 21;
    first.name = QStringLiteral("商品搬家");
    Zentrova::core::plugin::PluginInfo second;
    second.id = 22;
    second.name = QStringLiteral("图片空间");
    // The panel is given addresses, so both infos have to stay in scope while it is used.
    panel->AddChoices({&first, &second});
    QSignalSpy started(panel, &MultiChoiceWidget::start);
    const QList<MultiChoiceButton *> buttons = panel->findChildren<MultiChoiceButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("图片空间"));

    buttons.at(1)->click();

    QCOMPARE(started.count(), 1);
    // The signal carries the plug-in's id, here 22 from the second info, and not the button's
    // index.
    QCOMPARE(started.first().at(0).toInt(), 22);
    const QRect geometry = buttons.at(1)->geometry();
    // The button's geometry is relative to the panel, while the signal reports it in the panel's
    // parent. With the panel at (30, 40), a corner at (5, 6) is reported as (35, 46).
    QCOMPARE(started.first().at(1).toRect(),
             QRect(panel->mapToParent(geometry.topLeft()), panel->mapToParent(geometry.bottomRight())));
}

int main(int argc, char **argv)
{
    // QTEST_MAIN would create a plain QApplication, so main is written out to use the program's
    // own class. The application comes before the test object and so outlives it and its fixture.
    QXZekApplication app(argc, argv);
    tst_PluginCenterDlg test;
    // Tells QtTest where the source lies, for finding test data. QTEST_MAIN would have done this
    // as well.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PluginCenterDlg.moc"
