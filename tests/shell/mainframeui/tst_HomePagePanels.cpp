/*
 * Drives the home page widgets through synthetic events and checks what they show, signal or
 * store. The fixture sends native user settings to a temporary directory, starts stores and fake
 * network services, and routes opened addresses to a recorder; the tests share these. Guide tests
 * build a WizardWidget on a tracked window, directly or through Guider. Link tests go from a fake
 * token reply to the recorder, and code tests from configured addresses to a decoded picture.
 * Settings outlive a single test, so tests either prepare the state they need or depend on what an
 * earlier one left.
 */
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframeui/CommonFunction.h"
#include "shell/mainframeui/CommonFunctionCollapse.h"
#include "shell/mainframeui/CursorWidget.h"
#include "shell/mainframeui/Guider.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframeui/PluginNewFeaturesWidget.h"
#include "shell/mainframeui/Sweep2DCodeFrame.h"
#include "shell/mainframeui/ToolTipBtn.h"
#include "shell/mainframeui/WizardWidget.h"
#include "shell/settings/SettingsStores.h"
#include "support/BrowserStandIn.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"
#include "support/NamedChild.h"
#include "support/PictureBytes.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QWebView>
#include <QtTest>

using namespace Zentrova::mainframe;
using Zentrova::test::BrowserStandIn;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::NamedChild;
using Zentrova::test::SettingsFixture;
using Zentrova::test::SettingsStores;

namespace {

// A picture of width x height: its left half red, its right half blue.
QString WritePicture(const QTemporaryDir &dir, int width, int height)
{
    // With an odd width the integer division gives the spare column to blue: 83 wide means 41 red
    // columns and 42 blue ones.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    // The name depends on the width alone, so another picture of the same width in the same
    // directory replaces the first. A failed save gives an empty path.
    const QString path = dir.filePath(QStringLiteral("tool-%1.png").arg(width));
    return image.save(path) ? path : QString();
}

// Delivery is synchronous: the widget has handled the event when this returns, so a caller can
// check the result on its next line. No real pointer movement is involved.
void SendEvent(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

// The move goes straight to the given widget, in its own coordinates, whatever child lies under
// that point and whether or not mouse tracking is on.
void MoveMouse(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Empty texts leave no address.
void SetCodeAddresses(const QString &subscribe, const QString &mobile)
{
    // The code widgets take their addresses from this file while they are constructed, so call
    // this before building them; a later change does not reach an existing widget.
    Zentrova::utils::IniSetting ini(Zentrova::mainframe::HomePageSettings::GetConfigFilePath());
    ini.SetValue(QStringLiteral("QRCodes"), QStringLiteral("subscribe"), subscribe);
    ini.SetValue(QStringLiteral("QRCodes"), QStringLiteral("mobile"), mobile);
}

// What zbarimg, a reader of our own choosing, finds in the label's picture.
QString DecodedQrCode(const QLabel *label)
{
    // The directory and the picture in it are removed on every return path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    // A label without a picture fails here too, so an empty result can mean no picture, no reader,
    // a timeout or no code found. Compare the result with a non-empty address, or those cases look
    // like a match.
    if (!label->pixmap(Qt::ReturnByValue).save(path))
        return QString();
    QProcess zbarimg;
    zbarimg.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), path});
    // Also false when the program could not be started, so a machine without zbarimg fails the
    // comparison instead of hanging.
    if (!zbarimg.waitForFinished(10000))
        return QString();
    // The reader ends its output with a line break, which trimming removes. Reading as UTF-8 keeps
    // addresses with Chinese characters intact.
    return QString::fromUtf8(zbarimg.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, with initTestCase first and
// cleanupTestCase last, and takes the rows of a test from the slot of the same name ending in
// _data. Moving a slot can therefore change the settings it finds.
class tst_HomePagePanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hoverSlidesTheTipInFromTheLeft();
    void leavingOrClickingHidesTheTip_data();
    void leavingOrClickingHidesTheTip();
    void panelButtonsRaiseTheirSignals();
    void hoverLeftOnlyAfterTheLogoRegion();
    void collapsedLogoTellsItsHover();

    void guideShowsOnceAndWritesTheFlag();
    void guideDoneNeverShows();
    void missingGuidePictureLeavesVeilAndClickArea();
    void guideEndsOnlyInItsClickArea();
    void tipWithoutTimeStaysUntilClicked();
    void tipWithoutTimeEndsWhenTheFocusGoes();
    void tipWithTimeEndsByItself();

    void dontPromptStoresTheAnswer_data();
    void dontPromptStoresTheAnswer();
    void experienceButtonClosesTheDialog();
    void pageLinksOpenLoggedInInTheBrowser();
    void otherLinksAndFailedTokensOpenNothing_data();
    void otherLinksAndFailedTokensOpenNothing();
    void qrCodesEncodeTheConfiguredAddresses();
    void noAddressShowsNoCode();

    void toolButtonCutsStateIconsByTheirSize_data();
    void toolButtonCutsStateIconsByTheirSize();
    void toolButtonStatesFollowTheMouse();
    void newMarkFollowsTheReminderCount();
    void toolButtonTellsARefusedPicture();

private:
    // The file that native user-scope settings end up in once initTestCase has redirected them.
    // Tests open it as INI to prepare or inspect the guide flag without going through the widgets.
    QString RegistryFile() const { return m_registry.filePath(QStringLiteral("zeltroZentrova.conf")); }
    QWidget *NewWindow();

    SettingsStores m_stores;
    FakeNetworkEnvironment m_env;
    QTemporaryDir m_registry;
    QTemporaryDir m_pictures;
    BrowserStandIn m_browser;
    // Windows made by NewWindow, owned by this list until cleanupTestCase. Do not delete one in a
    // test or give it a parent that would, because it would then be deleted twice.
    QList<QWidget *> m_windows;
};

void tst_HomePagePanels::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    QVERIFY(m_stores.Start());
    QVERIFY(m_env.Start());
    QVERIFY(m_registry.isValid());
    // The new path applies to QSettings objects constructed afterwards, so it has to be set before
    // a widget opens its settings. Without it the guide flag would be written to the settings of
    // the user running the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
    // The file scheme is caught as well, so a file link that got through by mistake would be
    // recorded and fail its test instead of starting a desktop program.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, &m_browser, "Open");
}

void tst_HomePagePanels::cleanupTestCase()
{
    // Handlers are registered for the whole process while the recorder is a member of this object,
    // so they are withdrawn before it is destroyed.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::unsetUrlHandler(scheme);
    // Deleting a window takes its guides and tips with it, as they are its children. This runs
    // while the application object still exists, which widgets require.
    qDeleteAll(m_windows);
}

QWidget *tst_HomePagePanels::NewWindow()
{
    auto *window = new QWidget;
    // The guide's picture and click area are given in pixels for this size, so the geometry checks
    // depend on it.
    window->resize(1350, 745);
    m_windows.append(window);
    return window;
}

void tst_HomePagePanels::hoverSlidesTheTipInFromTheLeft()
{
    CommonFunction panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *button = NamedChild<ToolTipBtn>(&panel, "btnEntrance");
    auto *tip = qobject_cast<QLabel *>(button->m_pToolTip);
    QVERIFY(tip);
    QCOMPARE(tip->text(), QStringLiteral("常用入口"));
    QVERIFY(!tip->isVisible());

    const QPoint corner = button->mapToParent(button->rect().bottomLeft());
    // With inclusive edges, the tip's right edge lands at corner.x() + 6, overlapping the button
    // by a few pixels, and its bottom edge one pixel above the button's. For a corner at (300,
    // 100) and a tip of 80 x 20 the target is (227, 80), so the tip spans x 227 to 306 and y 80 to
    // 99.
    const QPoint target(corner.x() - (tip->width() - 1) + 6, corner.y() - (tip->height() - 1) - 1);
    QElapsedTimer clock;
    // Started before the event, so the measured time includes the whole slide. The later check
    // asks for 450 ms, not the full 500, to leave room for timer granularity.
    clock.start();
    SendEvent(button, QEvent::Enter);
    QVERIFY(tip->isVisible());
    auto *slide = tip->findChild<QPropertyAnimation *>();
    QVERIFY(slide);
    QCOMPARE(slide->duration(), 500);
    QCOMPARE(slide->startValue().toPoint(), target - QPoint(10, 0));
    QCOMPARE(slide->endValue().toPoint(), target);
    QCOMPARE(slide->easingCurve().type(), QEasingCurve::OutBounce);
    // The slide is over once its animation is gone; it ends where it aimed.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->findChild<QPropertyAnimation *>(), 2000);
    QVERIFY(clock.elapsed() >= 450);
    QCOMPARE(tip->pos(), target);
    // The tip ends inside the panel, left of its button.
    QVERIFY(tip->geometry().right() < button->geometry().left() + 7);
}

void tst_HomePagePanels::leavingOrClickingHidesTheTip_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("leave") << false;
    QTest::newRow("click") << true;
}

void tst_HomePagePanels::leavingOrClickingHidesTheTip()
{
    QFETCH(bool, click);
    CommonFunction panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *button = NamedChild<ToolTipBtn>(&panel, "btnFeedback");
    SendEvent(button, QEvent::Enter);
    QVERIFY(button->m_pToolTip->isVisible());
    // A programmatic click sends no Leave event, so the click row proves that clicking hides the
    // tip by itself. Neither row waits for the slide, so hiding has to work while it is still
    // running.
    if (click)
        button->click();
    else
        SendEvent(button, QEvent::Leave);
    QVERIFY(!button->m_pToolTip->isVisible());
}

void tst_HomePagePanels::panelButtonsRaiseTheirSignals()
{
    CommonFunction panel;
    QSignalSpy entrance(&panel, &CommonFunction::openEntrance);
    QSignalSpy im(&panel, &CommonFunction::openIM);
    QSignalSpy codes(&panel, &CommonFunction::open2DCode);
    QSignalSpy feedback(&panel, &CommonFunction::openFeedback);
    NamedChild<QPushButton>(&panel, "btnEntrance")->click();
    NamedChild<QPushButton>(&panel, "btnIM")->click();
    NamedChild<QPushButton>(&panel, "btn2DCode")->click();
    NamedChild<QPushButton>(&panel, "btnFeedback")->click();
    // The feedback count has no check of its own: a total of 4 with the other three at 1 each
    // leaves exactly 1 for it.
    QCOMPARE(entrance.count() + im.count() + codes.count() + feedback.count(), 4);
    QCOMPARE(entrance.count(), 1);
    QCOMPARE(im.count(), 1);
    QCOMPARE(codes.count(), 1);
    QCOMPARE(qobject_cast<QLabel *>(NamedChild<ToolTipBtn>(&panel, "btnIM")->m_pToolTip)->text(),
             QStringLiteral("橙信客服"));
    QVERIFY(NamedChild<ToolTipBtn>(&panel, "btn2DCode")->m_pToolTip->objectName() == QStringLiteral("2dCodeLabel"));
    // A button may have no tip at all, so code that uses m_pToolTip has to allow for null.
    QVERIFY(!NamedChild<ToolTipBtn>(&panel, "btnLogo")->m_pToolTip);
    QCOMPARE(panel.size(), QSize(410, 300));
}

void tst_HomePagePanels::hoverLeftOnlyAfterTheLogoRegion()
{
    CommonFunction panel;
    QSignalSpy left(&panel, &CommonFunction::HoverLeaved);
    // Neither point is inside the region, the second missing its left border by one pixel. As the
    // pointer has not been inside yet, there is nothing to leave and no signal.
    MoveMouse(&panel, QPoint(100, 100));
    MoveMouse(&panel, QPoint(355, 90));
    QCOMPARE(left.count(), 0);
    // Borders of the region count as inside.
    MoveMouse(&panel, QPoint(356, 83));
    MoveMouse(&panel, QPoint(405, 227));
    QCOMPARE(left.count(), 0);
    // One pixel past the right border. The region is x 356 to 405 and y 83 to 227, both ends
    // included.
    MoveMouse(&panel, QPoint(406, 227));
    QCOMPARE(left.count(), 1);
    // Once the region has been entered, each further move outside raises the signal again, not
    // just the first: 1 + 2 = 3. Receivers must cope with repeats.
    MoveMouse(&panel, QPoint(200, 20));
    MoveMouse(&panel, QPoint(380, 228));
    QCOMPARE(left.count(), 3);
    MoveMouse(&panel, QPoint(380, 100));
    QCOMPARE(left.count(), 3);
}

void tst_HomePagePanels::collapsedLogoTellsItsHover()
{
    CommonFunctionCollapse collapsed;
    QCOMPARE(collapsed.objectName(), QStringLiteral("CommonFunctionCollapse"));
    QSignalSpy hovered(&collapsed, &CommonFunctionCollapse::HoveredLogo);
    QSignalSpy clicked(&collapsed, &CommonFunctionCollapse::logoclicked);
    auto *logo = NamedChild<ToolTipBtn>(&collapsed, "btnLogo");
    SendEvent(logo, QEvent::Enter);
    logo->click();
    // The click after the hover must not count as a second hover.
    QCOMPARE(hovered.count(), 1);
    QCOMPARE(clicked.count(), 1);
    auto *fade = collapsed.findChild<QPropertyAnimation *>();
    QVERIFY(fade);
    QCOMPARE(fade->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(fade->duration(), 1000);
}

void tst_HomePagePanels::guideShowsOnceAndWritesTheFlag()
{
    // Starts from an unset flag whatever ran before; a flag left at 1 would keep the guide from
    // being created.
    QFile::remove(RegistryFile());
    QWidget *window = NewWindow();
    window->show();
    // The Guider is a temporary and is gone after this statement. The guide lives on because it is
    // a child of the window.
    Guider(window).ShowGuide();
    auto *guide = window->findChild<WizardWidget *>();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->geometry(), window->rect());
    const QList<QLabel *> labels = guide->findChildren<QLabel *>();
    // Not every label in the guide need carry a picture, so the first one that does is searched
    // for instead of taking the first label.
    const auto shown = std::find_if(labels.cbegin(), labels.cend(),
                                    [](QLabel *label) { return !label->pixmap(Qt::ReturnByValue).isNull(); });
    QVERIFY(shown != labels.cend());
    // A QRect built from two points includes both, so this is 1350 x 745, the whole window. The
    // click area below likewise measures 802 - 523 + 1 = 280 by 592 - 520 + 1 = 73.
    QCOMPARE((*shown)->geometry(), QRect(QPoint(0, 0), QPoint(1349, 744)));
    QCOMPARE(guide->findChild<CursorWidget *>()->geometry(), QRect(QPoint(523, 520), QPoint(802, 592)));
    const QSettings file(RegistryFile(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("NoNeedGuider")).toString(), QStringLiteral("1"));

    // The window still holds the first guide, so a count of 1 shows that the flag stopped a second
    // one from being created.
    Guider(window).ShowGuide();
    QCOMPARE(window->findChildren<WizardWidget *>().size(), 1);
}

void tst_HomePagePanels::guideDoneNeverShows()
{
    // The temporary QSettings writes its value out when it is destroyed at the end of this
    // statement, before Guider looks for the flag.
    QSettings(RegistryFile(), QSettings::IniFormat).setValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1"));
    QWidget *window = NewWindow();
    Guider(window).ShowGuide();
    QVERIFY(!window->findChild<WizardWidget *>());
}

void tst_HomePagePanels::missingGuidePictureLeavesVeilAndClickArea()
{
    QWidget *window = NewWindow();
    auto *guide = new WizardWidget(window);
    guide->SetImages({{QStringLiteral(":/images/no_such_guide.png"), QRect(0, 0, 500, 300)}});
    guide->SetClickArea(QRect(QPoint(523, 520), QPoint(802, 592)));
    window->show();
    guide->show();
    QCOMPARE(guide->geometry(), window->rect());
    for (QLabel *label : guide->findChildren<QLabel *>()) {
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        // A picture that cannot be loaded must not leave an empty label laid out in its rectangle.
        QVERIFY(label->geometry() != QRect(0, 0, 500, 300));
    }
    QVERIFY(guide->findChild<QWidget *>()->styleSheet().contains(QStringLiteral("rgba(0,0,0,95)")));
    QCOMPARE(guide->findChild<CursorWidget *>()->geometry(), QRect(523, 520, 280, 73));
}

void tst_HomePagePanels::guideEndsOnlyInItsClickArea()
{
    QWidget *window = NewWindow();
    auto *guide = new WizardWidget(window);
    guide->SetImages({});
    guide->SetClickArea(QRect(523, 520, 280, 73));
    window->show();
    guide->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // This point is on the guide but outside the click area, which begins at (523, 520), so the
    // guide has to stay.
    QTest::mouseClick(guide, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(guide->isVisible());
    // The position is relative to the CursorWidget, so it is (533, 530) in the guide.
    QTest::mouseClick(guide->findChild<CursorWidget *>(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!guide->isVisible());
}

void tst_HomePagePanels::tipWithoutTimeStaysUntilClicked()
{
    QWidget *window = NewWindow();
    window->show();
    auto *tip = new WizardWidget(window);
    // A time of -1 means no time limit, so the timer is never started. The empty picture name
    // selects information1.png, as the style sheet check shows.
    tip->SetTip(QStringLiteral("插件加载失败，请稍后再试"), QRect(100, 100, 320, 48), QString(), -1);
    tip->show();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->geometry(), QRect(100, 100, 320, 48));
    QVERIFY(!tip->findChild<QTimer *>()->isActive());
    QVERIFY(tip->findChild<QLabel *>()->styleSheet().contains(QStringLiteral(":/images/information1.png")));
    QTest::mouseClick(tip, Qt::LeftButton);
    QVERIFY(!tip->isVisible());
}

void tst_HomePagePanels::tipWithoutTimeEndsWhenTheFocusGoes()
{
    QWidget *window = NewWindow();
    auto *other = new QPushButton(QStringLiteral("别处"), window);
    window->show();
    window->activateWindow();
    // A widget can only hold keyboard focus in the active window; without this wait the focus
    // checks below could not succeed.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *tip = new WizardWidget(window);
    tip->SetTip(QStringLiteral("已保存"), QRect(10, 10, 320, 48), QStringLiteral("information1.png"), -1);
    tip->show();
    tip->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(tip->hasFocus());
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!tip->isVisible());
}

void tst_HomePagePanels::tipWithTimeEndsByItself()
{
    QWidget *window = NewWindow();
    window->show();
    auto *tip = new WizardWidget(window);
    tip->SetTip(QStringLiteral("已保存"), QRect(10, 10, 320, 48), QString(), 50);
    tip->show();
    QVERIFY(tip->isVisible());
    // Ending the tip must also stop its timer, which the last check confirms; the delay here is 50
    // ms.
    QVERIFY(tip->findChild<QTimer *>()->isActive());
    QTRY_VERIFY(!tip->isVisible());
    QVERIFY(!tip->findChild<QTimer *>()->isActive());
}

void tst_HomePagePanels::dontPromptStoresTheAnswer_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("stored");
    // The stored text is the version, an underscore and whether to prompt again, so a ticked "do
    // not prompt" box gives 0 and a cleared one gives 1.
    QTest::newRow("checked") << true << QStringLiteral("3.0.1_0");
    QTest::newRow("unchecked") << false << QStringLiteral("3.0.1_1");
}

void tst_HomePagePanels::dontPromptStoresTheAnswer()
{
    QFETCH(bool, checked);
    QFETCH(QString, stored);
    PluginNewFeaturesWidget panel;
    // Set after construction and still found in the stored entry, so the panel reads both when the
    // box changes. The id becomes the key, "12", in the Plugin group.
    panel.m_nPluginId = 12;
    panel.m_strVersion = QStringLiteral("3.0.1");
    auto *box = NamedChild<QCheckBox>(&panel, "DontPrompt");
    QCOMPARE(box->text(), QStringLiteral("不再提示"));
    box->setChecked(true);
    // The box is ticked first in both rows, since setting a checkbox to the state it already has
    // emits no signal and would store nothing.
    if (!checked)
        box->setChecked(false);
    QCOMPARE(SettingsFixture::StoredValue(m_stores.DbPath(SettingsStores::AppSettings), QStringLiteral("Plugin"),
                                          QStringLiteral("12"))
                 .toString(),
             stored);
}

void tst_HomePagePanels::experienceButtonClosesTheDialog()
{
    QDialog dialog;
    auto *panel = new PluginNewFeaturesWidget(&dialog);
    dialog.show();
    QVERIFY(dialog.isVisible());
    // The panel sits inside a dialog here, so the click has to close the surrounding window;
    // further down, the panel is its own window and closes itself.
    NamedChild<QPushButton>(panel, "ExperenceRightAwayButton")->click();
    QVERIFY(!dialog.isVisible());

    PluginNewFeaturesWidget alone;
    alone.show();
    NamedChild<QPushButton>(&alone, "ExperenceRightAwayButton")->click();
    QVERIFY(!alone.isVisible());
}

void tst_HomePagePanels::pageLinksOpenLoggedInInTheBrowser()
{
    // The recorder is shared by the tests, so addresses from earlier ones are dropped before
    // counting.
    m_browser.opened.clear();
    m_env.ServiceServer().On("zentrova.nptoken.get", FakeApiReply::Response("zentrova.nptoken.get_response",
                                                                            "{\"code\":0,\"nptoken\":\"np-42\"}"));
    PluginNewFeaturesWidget panel;
    QWebView *view = NamedChild<QWebView>(&panel, "webView");
    QCOMPARE(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    const QUrl link(QStringLiteral("https://shop.zentrova.com/plugin/12?tab=new&from=client"));
    // Raises the view's own signal by name, which exercises the panel's connection without loading
    // a page. The address is expected to be recorded by the time this returns, as nothing waits
    // for it.
    QVERIFY(QMetaObject::invokeMethod(view, "linkClicked", Q_ARG(QUrl, link)));
    QCOMPARE(m_browser.opened.size(), 1);
    const QUrlQuery query(m_browser.opened.first());
    QCOMPARE(query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded), QStringLiteral("np-42"));
    // The link has its own ? and &, so it must be percent-encoded inside ReturnUrl. Unencoded, the
    // value would end at tab=new and from=client would become a separate parameter.
    QCOMPARE(QUrl(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded)), link);
}

void tst_HomePagePanels::otherLinksAndFailedTokensOpenNothing_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QByteArray>("tokenReply");
    // The token reply is a good one here, so the scheme of the link is the one thing that can stop
    // it. The other row pairs an acceptable link with a refused token.
    QTest::newRow("file link") << QUrl(QStringLiteral("file:///etc/passwd"))
                               << QByteArray("{\"code\":0,\"nptoken\":\"np\"}");
    QTest::newRow("token refused") << QUrl(QStringLiteral("http://shop.zentrova.com/")) << QByteArray("{\"code\":5}");
}

void tst_HomePagePanels::otherLinksAndFailedTokensOpenNothing()
{
    QFETCH(QUrl, link);
    QFETCH(QByteArray, tokenReply);
    m_browser.opened.clear();
    m_env.ServiceServer().On("zentrova.nptoken.get",
                             FakeApiReply::Response("zentrova.nptoken.get_response", tokenReply));
    PluginNewFeaturesWidget panel;
    panel.OnLinkClicked(link);
    QVERIFY(m_browser.opened.isEmpty());
}

void tst_HomePagePanels::qrCodesEncodeTheConfiguredAddresses()
{
    const QString subscribe = QStringLiteral("https://weixin.example.com/follow?from=client");
    // The Chinese path characters check that the address is encoded as UTF-8 and survives the
    // round trip through the picture.
    const QString mobile = QStringLiteral("https://m.example.com/下载?from=client");
    SetCodeAddresses(subscribe, mobile);
    Sweep2DCodeFrame frame;
    CommonFunction panel;
    // Cleared as soon as both widgets are built and before the first check, which could end the
    // test early. noAddressShowsNoCode sets no addresses itself and needs them empty.
    SetCodeAddresses(QString(), QString());
    QCOMPARE(frame.size(), QSize(600, 300));
    QCOMPARE(frame.windowTitle(), QStringLiteral("扫一扫二维码"));
    QCOMPARE(DecodedQrCode(NamedChild<QLabel>(&frame, "m_TZSubscribe2DCode")), subscribe);
    QCOMPARE(DecodedQrCode(NamedChild<QLabel>(&frame, "m_TZMobile2DCode")), mobile);
    QCOMPARE(DecodedQrCode(NamedChild<QLabel>(&panel, "2dCodeLabel")), subscribe);
}

void tst_HomePagePanels::noAddressShowsNoCode()
{
    Sweep2DCodeFrame frame;
    CommonFunction panel;
    for (const char *name : {"m_TZSubscribe2DCode", "m_TZMobile2DCode"})
        QVERIFY(NamedChild<QLabel>(&frame, name)->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(NamedChild<QLabel>(&panel, "2dCodeLabel")->pixmap(Qt::ReturnByValue).isNull());
}

void tst_HomePagePanels::toolButtonCutsStateIconsByTheirSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hoverIcon");
    QTest::newRow("84 wide") << 84 << true;
    QTest::newRow("83 wide") << 83 << false;
}

// The size check is on the rectangle's width and height, not on its right edge.
void tst_HomePagePanels::toolButtonCutsStateIconsByTheirSize()
{
    QFETCH(int, width);
    QFETCH(bool, hoverIcon);
    ImageToolBtnEx button;
    button.m_rcNormal = QRect(QPoint(0, 0), QPoint(41, 41));
    // This rectangle is 126 - 43 + 1 = 84 wide and 42 high, while its right edge, 126, lies beyond
    // both test pictures. An 84 wide picture passes the size check and gets a hover icon; at 83
    // the check fails and the normal icon stays.
    button.m_rcHover = button.m_rcPressed = QRect(QPoint(43, 0), QPoint(126, 41));
    button.SetImage(WritePicture(m_pictures, width, 42));
    // The cache key changes when the button is given another icon, so comparing keys shows whether
    // a hover icon was cut without looking at pixels.
    const qint64 normalIcon = button.icon().cacheKey();
    QVERIFY(!button.icon().isNull());
    button.SetIconState(ImageToolBtnEx::Hover);
    QCOMPARE(button.icon().cacheKey() != normalIcon, hoverIcon);
}

void tst_HomePagePanels::toolButtonStatesFollowTheMouse()
{
    ImageToolBtnEx button;
    button.m_rcNormal = QRect(0, 0, 10, 10);
    button.m_rcHover = QRect(10, 0, 10, 10);
    button.m_rcPressed = QRect(20, 0, 10, 10);
    button.m_rcDisabled = QRect(30, 0, 10, 10);
    QImage picture(40, 10, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128)};
    // Four strips of 10 pixels, in the order normal, hover, pressed, disabled: x = 25 gives index
    // 2, the pressed blue.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 10; ++y)
            picture.setPixel(x, y, colours[x / 10]);
    const QString path = m_pictures.filePath(QStringLiteral("states.png"));
    QVERIFY(picture.save(path));
    button.SetImage(path);
    // Decoded once: the states cut from what the button holds.
    QVERIFY(QFile::remove(path));
    // Samples the middle of the icon, away from the strip borders. It asks for the icon's normal
    // mode even when the button is disabled, so the grey must come from the cut strip and not from
    // Qt's own greying.
    const auto shownColour = [&button] { return button.icon().pixmap(10, 10).toImage().pixel(5, 5); };
    QCOMPARE(shownColour(), colours[0]);
    SendEvent(&button, QEvent::Enter);
    QCOMPARE(shownColour(), colours[1]);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(shownColour(), colours[2]);
    QTest::mouseRelease(&button, Qt::LeftButton);
    SendEvent(&button, QEvent::Leave);
    QCOMPARE(shownColour(), colours[0]);
    button.setEnabled(false);
    QCOMPARE(shownColour(), colours[3]);
}

// A picture the gate refuses is not decoded; the button's tip says why.
void tst_HomePagePanels::toolButtonTellsARefusedPicture()
{
    using Zentrova::picture::PictureGate;
    const QString path = m_pictures.filePath(QStringLiteral("screen.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 8192 x 8192 comes to 67,108,864 pixels, although the one rectangle passed with it is just 10
    // x 10.
    QVERIFY(file.write(Zentrova::test::Gif(QSize(8192, 8192), {QRect(0, 0, 10, 10)})) > 0);
    // Closing flushes the buffered bytes, so the button finds the complete file on disk.
    file.close();
    ImageToolBtnEx button;
    button.m_rcNormal = QRect(0, 0, 10, 10);
    button.SetImage(path);
    QVERIFY(button.icon().isNull());
    QVERIFY(!button.PictureSize().isValid());
    QVERIFY(button.toolTip().contains(PictureGate::ReasonText(PictureGate::TooLarge)));
}

void tst_HomePagePanels::newMarkFollowsTheReminderCount()
{
    ImageToolBtnEx button;
    button.resize(84, 60);
    // A plain white background makes the colour test reliable: white has a green value of 255 and
    // so fails the limit of 120, whereas a red mark passes.
    button.setStyleSheet(QStringLiteral("background:white;border:none"));
    const auto markShown = [&button] {
        // Grabbing renders the button without showing it. The sampled point belongs to a button 84
        // wide, so it has to move if the size or the mark's place changes.
        const QColor pixel = button.grab().toImage().pixelColor(58, 2);
        return pixel.red() > 200 && pixel.green() < 120;
    };
    QVERIFY(!markShown());
    button.SetShowReminder(3);
    QVERIFY(markShown());
    button.SetShowReminder(0);
    QVERIFY(!markShown());
    button.SetShowReminder(true);
    QVERIFY(markShown());
}

int main(int argc, char **argv)
{
    // Declared before the test object, so the application exists while the fixture's members are
    // constructed and is destroyed after them.
    QXZekApplication app(argc, argv);
    tst_HomePagePanels test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HomePagePanels.moc"
