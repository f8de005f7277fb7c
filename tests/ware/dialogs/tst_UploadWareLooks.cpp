/*
 * Takes one picture of the upload dialog in a mixed state, with row 0 failed and row 1 uploading.
 * Three goods are saved, the first is marked in the database as incomplete with an error, and the
 * marketplace is told to delay its reply to the add call. The test clicks Upload, waits until row
 * 1 reports that it is uploading, checks colour and layout, and lets the thread end before the
 * dialog is destroyed.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/dialogs/UploadWareWidget.h"
#include "ware/WareRequestEnv.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::UploadWareWidget;
using Zentrova::ware::entity::WareDataEntity;

// The upload dialog on a real X display with the default skin, caught in the
// middle of an upload whose first item failed.
class tst_UploadWareLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void midUploadWithOneFailedRow();

private:
    WareRequestEnv m_env;
};

void tst_UploadWareLooks::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

// The first item is refused for a merchant SKU id another item has; the
// second waits for the marketplace while the screenshot is taken.
void tst_UploadWareLooks::midUploadWithOneFailedRow()
{
    const auto db = Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb();
    QList<WARE_LIST_STRUCT> rows;
    const QStringList titles{"夏季纯棉短袖T恤 白色", "冬季加厚羽绒服 黑色 加大码", "手工陶瓷茶杯套装"};
    for (int i = 0; i < titles.size(); ++i) {
        WareDataEntity ware(QStringLiteral("look%1").arg(i));
        ware.SetTitle(titles.at(i));
        ware.SetCid(9);
        ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
        QVERIFY(db->SaveWareWithImages(&ware));
        WARE_LIST_STRUCT row;
        ware.ToWareListStruct(row);
        rows << row;
    }
    // This update has no WHERE and sets the flag on the whole table, so it must run first;
    // afterwards it would undo the 0 given to look0.
    QVERIFY(db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1"), {}));
    QVERIFY(db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=0, error_msg=? WHERE client_id=?"),
                        {QStringLiteral("11200033:商家SKUID重复"), QStringLiteral("look0")}));
    // Row 1 stays in its uploading state while the reply is held back for this one second, so the
    // checks and the picture have to fit into it.
    m_env.Market().Delay("zeltro.ware.add", 1000);

    BaseDialog<UploadWareWidget> dialog;
    dialog.Content()->SetUploadWares(rows);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Content()->findChild<QPushButton *>(QStringLiteral("Upload"))->click();
    auto *table = dialog.Content()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // Column 2 holds the status. The goods are handled in row order, so once row 1 is uploading,
    // row 0 has its result and needs no wait.
    QTRY_COMPARE(table->item(1, 2)->text(), QStringLiteral("正在上传..."));
    QCOMPARE(table->item(0, 2)->foreground().color(), QColor(Qt::red));
    Zentrova::test::CheckTextsFit(&dialog);
    Zentrova::test::CheckNoOverlap(&dialog);
    QVERIFY(dialog.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("upload-dialog-mid-upload"))));

    // The dialog is a local object; waiting here keeps it alive until its thread has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Content()->IsThreadRunning(), 20000);
}

QTEST_MAIN(tst_UploadWareLooks)
#include "tst_UploadWareLooks.moc"
