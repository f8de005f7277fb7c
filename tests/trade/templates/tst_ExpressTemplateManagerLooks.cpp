/*
 * Fills two template folders once, then opens the manager over them and clicks one field before
 * the looks are checked. The shipped templates go to the system folder first and from there to the
 * user folder, so the second copy depends on the first. The click has to come before
 * CheckLooksWhole, because the font tool bar shows the font of a selected field.
 */
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templates/expresstemplatemanager.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/PathUtils.h"
#include "support/AwbTemplateEnv.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "support/SceneMouse.h"
#include "support/TestPaths.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::AwbTemplateEnv;

// The waybill template manager on a real X display, as the print dialogs
// open it (1024 × 600) over a template the program installs, with a field
// selected so that the font tool bar shows its font: texts whole, nothing
// overlapping, a screenshot.
class tst_ExpressTemplateManagerLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void managerOverAShippedTemplate();

private:
    AwbTemplateEnv m_env;
};

void tst_ExpressTemplateManagerLooks::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    // An empty user record is enough here; the test sets no user name or id of its own.
    UserInfo::Instance()->SetUserInfo(Zentrova::core::plugin::PLUGIN_USER_INFO());
    QVERIFY(QDir().mkpath(m_env.SystemTemplatesDir()));
    QVERIFY(Zentrova::utils::CopyDirectory(Zentrova::test::AppDir() + QStringLiteral("/plugin/订单管理/Templates"),
                                           m_env.SystemTemplatesDir(), true));
    QVERIFY(Zentrova::utils::CopyDirectory(m_env.SystemTemplatesDir(), m_env.UserTemplatesDir(), true));
}

void tst_ExpressTemplateManagerLooks::managerOverAShippedTemplate()
{
    Zentrova::core::ui::BaseDialog<expresstemplatemanager> dialog;
    dialog.setMinimumSize(1024, 600);
    // The template is named before InitTemplate runs, which itself gets an empty name; the combo
    // box is compared below to prove that the named template is the one shown.
    dialog.Content()->SetCurrentTemplate(QStringLiteral("演示快递"));
    dialog.Content()->InitTemplate(QString());
    dialog.resize(1024, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Content()->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"))->currentText(),
             QStringLiteral("演示快递"));
    QGraphicsScene *scene = dialog.Content()->findChild<ExpressGraphicsView *>()->scene();
    CustomItem *field = nullptr;
    // The scene lists its items from the top of the stack down and the loop does not stop at a
    // match, so the lowest visible CustomItem is kept.
    for (QGraphicsItem *item : scene->items()) {
        auto *custom = dynamic_cast<CustomItem *>(item);
        if (custom && custom->isVisible())
            field = custom;
    }
    QVERIFY(field);
    Zentrova::test::SendSceneMouse(*scene, QEvent::GraphicsSceneMousePress, field->GetRect().center());
    Zentrova::test::SendSceneMouse(*scene, QEvent::GraphicsSceneMouseRelease, field->GetRect().center());
    // Fails if another item lies over the centre of the field and takes the press instead.
    QVERIFY(field->isSelected());
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_waybill_template_manager"));
}

QTEST_MAIN(tst_ExpressTemplateManagerLooks)
#include "tst_ExpressTemplateManagerLooks.moc"
