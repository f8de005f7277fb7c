/*
 * Shows the home page's widgets in real windows, saves a screenshot of each and checks by geometry
 * that their texts neither spill out nor cover one another. The set-up loads the skin, starts the
 * settings stores, the fake network and the fake shop service, then builds one dashboard. The
 * first three cases share that dashboard, so a case that opens something on it also cancels it
 * again. The later cases build their own widget on the stack and need only the application and its
 * skin.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/mainframeui/AddShopInfoGroupModules.h"
#include "shell/mainframeui/CShopDataWidget.h"
#include "shell/mainframeui/CShopGroupDataShowWidget.h"
#include "shell/mainframeui/CommonFunction.h"
#include "shell/mainframeui/CommonFunctionCollapse.h"
#include "shell/mainframeui/Guider.h"
#include "shell/mainframeui/PluginNewFeaturesWidget.h"
#include "shell/mainframe/ShopFigures.h"
#include "shell/mainframeui/Sweep2DCodeFrame.h"
#include "shell/mainframeui/ToolTipBtn.h"
#include "shell/settings/SettingsStores.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeShopService.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zentrova::mainframe;
using Zentrova::test::CheckNoOverlap;
using Zentrova::test::CheckTextsFit;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeShopService;
using Zentrova::test::SettingsStores;

namespace {

// A QVERIFY that fails in here leaves only this helper: the case is marked as failed, but its
// caller goes on with the next check.
void Shoot(QWidget *window, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(name)));
}

// Where a label's or a button's text is drawn, in window's coordinates; empty without text.
QRect TextRect(QWidget *widget, QWidget *window)
{
    QRect area;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty())
            return QRect();
        // With flags 0 the text breaks only at its own newlines, so a label that wraps words is
        // measured at its unwrapped width.
        const QSize text = label->fontMetrics().size(0, label->text());
        area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return QRect();
        // A button counts with its whole rectangle, not just the text, so nothing else may write
        // anywhere on it.
        area = button->rect();
    }
    // Other kinds of widget leave the area empty and drop out here. mapTo() needs window to be an
    // ancestor of the widget, which holds for results of findChildren().
    return area.isEmpty() ? QRect() : area.translated(widget->mapTo(window, QPoint(0, 0)));
}

// Texts drawn over one another, whatever boxes the design lets overlap
// (a tip that reaches into its button, a large figure's margins).
void CheckTextsApart(QWidget *window)
{
    QList<QPair<QWidget *, QRect>> texts;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QRect rect = widget->isVisible() ? TextRect(widget, window) : QRect();
        if (!rect.isEmpty())
            texts.append({widget, rect});
    }
    for (int i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 compares each pair once and no text with itself. Rectangles that
        // merely touch pass: one covering x 0 to 9 does not intersect one that starts at x 10.
        for (int j = i + 1; j < texts.size(); ++j) {
            QVERIFY2(
                !texts.at(i).second.intersects(texts.at(j).second),
                qPrintable(texts.at(i).first->objectName() + QLatin1String(" / ") + texts.at(j).first->objectName()));
        }
    }
}

void CheckLooks(QWidget *window, const QString &name)
{
    Shoot(window, name);
    CheckTextsFit(window);
    CheckTextsApart(window);
}

} // namespace

class tst_HomePageLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dashboardWithCards();
    void cardSettingsOpen();
    void addModuleOverlay();
    void commonFunctionsExpanded_data();
    void commonFunctionsExpanded();
    void commonFunctionsCollapsed();
    void qrCodes();
    void newVersionPanel();
    void firstUseGuide();

private:
    bool ShowDashboard();

    // Members are destroyed in reverse order: the dashboard goes before the fake shop service, and
    // that before the network environment whose server it was given.
    SettingsStores m_stores;
    FakeNetworkEnvironment m_env;
    std::unique_ptr<FakeShopService> m_shop;
    std::unique_ptr<CShopDataWidget> m_dashboard;
    QTemporaryDir m_registry;
};

void tst_HomePageLooks::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    QVERIFY(m_stores.Start());
    QVERIFY(m_env.Start());
    m_shop.reset(new FakeShopService(m_env.ServiceServer()));
    // The path counts only for QSettings objects created afterwards, so it is set before the
    // dashboard exists. User settings then land in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
    QVERIFY(ShowDashboard());
}

// The sandbox's shop day: all seven groups, four cards a row.
bool tst_HomePageLooks::ShowDashboard()
{
    m_dashboard.reset(new CShopDataWidget);
    m_dashboard->resize(1040, 770);
    m_dashboard->show();
    // The spy starts after show(), so Built has to arrive from the event loop within five seconds;
    // otherwise wait() gives false and initTestCase() fails.
    QSignalSpy built(m_dashboard->Figures(), &ShopFigures::Built);
    return built.wait(5000) && QTest::qWaitForWindowExposed(m_dashboard.get());
}

void tst_HomePageLooks::dashboardWithCards()
{
    QCOMPARE(m_dashboard->findChildren<CShopGroupDataShowWidget *>().size(), 7);
    CheckLooks(m_dashboard.get(), QStringLiteral("dashboard"));
}

void tst_HomePageLooks::cardSettingsOpen()
{
    // value(1) takes the second card and yields null if there are fewer than two, which the next
    // line catches.
    auto *card = m_dashboard->findChildren<CShopGroupDataShowWidget *>().value(1);
    QVERIFY(card);
    card->findChild<QPushButton *>(QStringLiteral("ShopGroupSetBtn"))->click();
    CheckLooks(m_dashboard.get(), QStringLiteral("dashboard-card-settings"));
    CheckNoOverlap(card);
    card->findChild<QPushButton *>(QStringLiteral("CShopGroupDataSettingWidget_m_CancelBtn"))->click();
}

void tst_HomePageLooks::addModuleOverlay()
{
    m_dashboard->findChild<QPushButton *>(QStringLiteral("AddShopInfoBtn"))->click();
    auto *overlay = m_dashboard->findChild<AddShopInfoGroupModules *>();
    QVERIFY(overlay && overlay->isVisible());
    Shoot(m_dashboard.get(), QStringLiteral("dashboard-add-modules"));
    // Only the overlay is searched from here on, so the texts of the dashboard around it are not
    // compared with its own.
    CheckTextsFit(overlay);
    CheckTextsApart(overlay);
    CheckNoOverlap(overlay);
    overlay->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"))->click();
}

void tst_HomePageLooks::commonFunctionsExpanded_data()
{
    // Each row holds a button's object name. The row's tag ends up in the screenshot name, as in
    // "common-functions-im".
    QTest::addColumn<QString>("button");
    QTest::newRow("entrance") << QStringLiteral("btnEntrance");
    QTest::newRow("qr codes") << QStringLiteral("btn2DCode");
    QTest::newRow("im") << QStringLiteral("btnIM");
    QTest::newRow("feedback") << QStringLiteral("btnFeedback");
}

void tst_HomePageLooks::commonFunctionsExpanded()
{
    QFETCH(QString, button);
    CommonFunction panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *hovered = panel.findChild<ToolTipBtn *>(button);
    // The hover is sent as an event, so the case does not depend on where the mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(hovered, &enter);
    QWidget *tip = hovered->m_pToolTip;
    // The tip is at rest once its animation object is gone; a shot or a geometry check before that
    // could catch it halfway.
    QTRY_VERIFY(!tip->findChild<QPropertyAnimation *>());
    CheckLooks(&panel, QStringLiteral("common-functions-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The tip stays inside the panel.
    QVERIFY(panel.rect().contains(tip->geometry().translated(tip->parentWidget()->pos())));
}

void tst_HomePageLooks::commonFunctionsCollapsed()
{
    CommonFunctionCollapse collapsed;
    collapsed.show();
    QTRY_COMPARE(collapsed.windowOpacity(), 1.0);
    Shoot(&collapsed, QStringLiteral("common-functions-collapsed"));
    QVERIFY(collapsed.findChild<QWidget *>(QStringLiteral("btnLogo"))->isVisible());
}

void tst_HomePageLooks::qrCodes()
{
    Zentrova::core::ui::BaseDialog<Sweep2DCodeFrame> dialog;
    dialog.setMinimumSize(600, 300);
    dialog.show();
    CheckLooks(&dialog, QStringLiteral("qr-codes"));
}

void tst_HomePageLooks::newVersionPanel()
{
    // A page from a file: the view goes to no data: address.
    QTemporaryDir folder;
    QFile page(folder.filePath(QStringLiteral("new.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<meta charset=\"utf-8\"><h2>新版本</h2><p>批量发货更快了</p>").toUtf8());
    page.close();
    Zentrova::core::ui::BaseDialog<PluginNewFeaturesWidget> dialog;
    dialog.Content()->LoadUrl(QUrl::fromLocalFile(page.fileName()));
    QSignalSpy loaded(dialog.Content(), &PluginNewFeaturesWidget::LoadComplete);
    dialog.show();
    // Loading began before the spy existed and the dialog is shown in between, so the signal may
    // already be counted or still be due. Both are accepted.
    QVERIFY(loaded.count() > 0 || loaded.wait(5000));
    Shoot(&dialog, QStringLiteral("new-version"));
    CheckTextsApart(&dialog);
    CheckNoOverlap(&dialog);
    // The check box keeps its 20 pixels: its text line must fit them, and its width.
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("DontPrompt"));
    QCOMPARE(box->size(), QSize(100, 20));
    QVERIFY(box->fontMetrics().height() <= box->height());
    // Besides the text, 20 pixels of the width stay reserved: in a box 100 wide the text may take
    // 79 at most.
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) + 20 < box->width());
}

void tst_HomePageLooks::firstUseGuide()
{
    QWidget window;
    window.resize(1350, 745);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The Guider is a temporary and is destroyed at the end of this statement, before the shot is
    // taken.
    Guider(&window).ShowGuide();
    Shoot(&window, QStringLiteral("first-use-guide"));
}

int main(int argc, char **argv)
{
    // The application is declared before the test object, so it outlives the dashboard that the
    // test object holds; widgets must not outlive their application.
    QXZekApplication app(argc, argv);
    tst_HomePageLooks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HomePageLooks.moc"
