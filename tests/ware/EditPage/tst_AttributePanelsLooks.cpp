/*
 * Shows two panels of the item editor on a real display in the default skin and saves screenshots,
 * while checking that their texts are not cut off. The user database and the sample category are
 * prepared once for both tests. Each test then fills its panel from stored values before showing
 * it, as layout can be judged once the window is up.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/EditPage/SpecialAttrWidget.h"
#include "WarePlugin/core/UserInfo.h"
#include "support/CategoryFixture.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "support/TestPaths.h"
#include "support/WareDbEnv.h"

#include <QStandardItemModel>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::PropertyTree;
using Zentrova::ware::SpecialAttrWidget;

// The special attributes panel and the category attribute editor on a real
// X display, in the default skin, with screenshots.
class tst_AttributePanelsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void specialAttributesOfAQsfMerchant();
    void attributeTreeWithGroupsStarsAndAFrame();

private:
    Zentrova::test::WareDbEnv m_env;
};

void tst_AttributePanelsLooks::initTestCase()
{
    // The category is written into the user's database, so that environment has to be valid first.
    QVERIFY(m_env.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(CategoryFixture::WriteEditorCategory());
}

void tst_AttributePanelsLooks::specialAttributesOfAQsfMerchant()
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    // Model 1 selects the QSF merchant. It is set before the panel is constructed, so the panel
    // can take it into account from the start.
    info.model = 1;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
    SpecialAttrWidget panel;
    Zentrova::ware::entity::WareDataEntity ware;
    ware.SetIsCanVat(true);
    ware.SetIsShelfLife(true);
    ware.SetShelfLifeDays(365);
    ware.SetWareBigSmallModel(5);
    ware.SetWarePackType(4);
    panel.SetWareData(&ware);
    panel.show();
    Zentrova::test::CheckLooksWhole(&panel, QStringLiteral("special-attributes-qsf"));
}

// Everything required filled but the model, which IsComplete frames red.
void tst_AttributePanelsLooks::attributeTreeWithGroupsStarsAndAFrame()
{
    CategoryAttributeBrowser browser;
    browser.resize(420, 300);
    // The brand, the style, two occasions and the place of origin have values. The model's id is
    // not among them, which leaves it as the one empty required attribute.
    browser.SetCategory(CategoryFixture::EditorCid, "1004:30001|1000:20001|1001:20005,20007", "1003", "浙江杭州");
    QVERIFY(!browser.IsComplete());
    PropertyTree *tree = browser.Tree();
    tree->expandAll();
    auto *model = qobject_cast<QStandardItemModel *>(tree->model());
    // Collapsed after expandAll, so the picture has both an open group and a closed multiple
    // choice.
    tree->collapse(model->findItems("适用场景", Qt::MatchExactly | Qt::MatchRecursive).first()->index());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // The texts of each column fit it whole.
    const QAbstractItemView *view = tree;
    // The calls go through the base class pointer because QTreeView redeclares sizeHintForColumn
    // as protected.
    QVERIFY(view->sizeHintForColumn(0) <= tree->columnWidth(0));
    QVERIFY(view->sizeHintForColumn(1) <= tree->columnWidth(1));
    QVERIFY(browser.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("category-attributes"))));
}

QTEST_MAIN(tst_AttributePanelsLooks)
#include "tst_AttributePanelsLooks.moc"
