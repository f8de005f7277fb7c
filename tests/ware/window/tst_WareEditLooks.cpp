/*
 * Opens the goods window's dialogs one after another and checks that their texts fit and nothing
 * overlaps. The data method names one slot of the window per row; the test method calls that slot
 * on a shown window, and a queued answer checks the dialog, saves its picture and rejects it.
 * Before each row, init gives the window a new user with 40 goods and a category update time of
 * now. The environment started in initTestCase is shared by the rows.
 */
#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/download/CategorySync.h"
#include "common/utils/HubnestHelp.h"
#include "support/DefaultSkin.h"
#include "support/GoodsFixture.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "ware/WareRequestEnv.h"
#include "ware/WareWindowProbe.h"

#include <QDialog>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::GoodsFixture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Window = Zentrova::test::WareWindowProbe;

// The dialogs of the goods window's editing commands on a real X display with
// the default skin, opened through the window's commands: no text of theirs
// may be cut off. Each is saved as a screenshot.
class tst_WareEditLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dialogShowsItsTextsWhole_data();
    void dialogShowsItsTextsWhole();

private:
    WareRequestEnv m_env;
};

void tst_WareEditLooks::initTestCase()
{
    entity::RegisterWareMetaTypes();
    QVERIFY(m_env.Start());
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_WareEditLooks::init()
{
    m_env.Db().UseNewUser();
    // The skin came from the built application folder; the user's files stay in the test's own.
    QVERIFY2(!m_env.Db().PluginDir().startsWith(Zentrova::test::AppDir()), qPrintable(m_env.Db().PluginDir()));
    QVERIFY(GoodsFixture::Write(40));
    CatsLoader::Instance()->ReloadSellerCats();
    WareRequestEnv::SetUser(0);
    const QString today = Zentrova::utils::HubnestHelp::Instance()->GetServerTime().toString("yyyy-MM-dd hh:mm:ss");
    QVERIFY(CategorySync::WriteCategoryUpdateTime(today));
}

void tst_WareEditLooks::dialogShowsItsTextsWhole_data()
{
    QTest::addColumn<QByteArray>("slot");
    const char *const batchSlots[] = {"OnBatchEditTitle",       "OnBatchEditAd",           "OnBatchEditPackingList",
                                      "OnBatchEditService",     "OnBatchEditQxPrice",      "OnBatchEditCostPrice",
                                      "OnBatchEditMarketPrice", "OnBatchEditShopCategory", "OnBatchEditStock",
                                      "OnBatchEditDescription", "OnBatchEditSize"};
    // The kind is the index into the array, so the slot names have to stand in the order of the
    // BATCH_EDIT values, from 0 to at most 10. Row batch-edit-0 calls OnBatchEditTitle and is
    // saved as goods-window-batch-edit-0.
    for (int kind = BATCH_EDIT_TITLE; kind <= BATCH_EDIT_SIZE; ++kind)
        QTest::addRow("batch-edit-%d", kind) << QByteArray(batchSlots[kind]);
    QTest::newRow("advanced-search") << QByteArray("OnAdvaceSearchBtnClicked");
    QTest::newRow("settings") << QByteArray("OnSettingsBtnClicked");
}

void tst_WareEditLooks::dialogShowsItsTextsWhole()
{
    QFETCH(QByteArray, slot);
    Window window;
    window.widget.resize(1300, 800);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.CheckFirst(3);
    const QString name = QStringLiteral("goods-window-") + QString::fromLatin1(QTest::currentDataTag());
    bool seen = false;
    ModalAnswers answers;
    // Returning false leaves the answer pending, so a dialog not yet on screen is looked at again
    // later. The lambda returns bool and cannot use QVERIFY; it reports through seen instead.
    answers.Then([&seen, &name](QDialog *dialog) {
        if (!dialog->isVisible() || !QTest::qWaitForWindowExposed(dialog))
            return false;
        seen = true;
        Zentrova::test::CheckTextsFit(dialog);
        Zentrova::test::CheckNoOverlap(dialog);
        dialog->grab().save(Zentrova::test::ScreenshotPath(name));
        dialog->reject();
        return true;
    });
    // The answer is queued before the call, because Pending is compared as soon as the command
    // returns, with no wait in between.
    QVERIFY(window.Call(slot.constData()));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(seen);
    QVERIFY(QFile::exists(Zentrova::test::ScreenshotPath(name)));
}

QTEST_MAIN(tst_WareEditLooks)
#include "tst_WareEditLooks.moc"
