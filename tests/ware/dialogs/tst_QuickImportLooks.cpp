/*
 * Imports a CSV of 40 goods and a closing row without values through the quick import dialog, once
 * as kind 1 and once as kind 3, and checks the dialog's layout twice per run. The file is written
 * in GB18030 and picked through an answered file dialog. A write lock taken by the test holds the
 * import at its first record for the first picture; the rollback lets it run to its end for the
 * second. The environment, temporary folder and skin set up in initTestCase serve both runs.
 */
#include "WarePlugin/dialogs/QuickImportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "support/DefaultSkin.h"
#include "support/Gb18030Text.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "ware/WareRequestEnv.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::QuickImportDlg;

// Both quick import pages on a real X display with the default skin, as the
// goods window opens them, caught while importing and after.
class tst_QuickImportLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void duringAndAfterAnImport_data();
    void duringAndAfterAnImport();

private:
    WareRequestEnv m_env;
    QTemporaryDir m_files;
};

namespace {

const QString kPlatformHint = QStringLiteral("请确保相应品牌已经开通，并且商品类目（包括颜色、尺码自定义\n"
                                             "别名）与原店铺一致，否则sku信息和商品图片可能无法导入。");

// A QVERIFY that fails here leaves this helper, not its caller: the test is marked as failed, yet
// the steps after the call still run, the ROLLBACK among them.
void CheckAndShoot(QWidget *dialog, const QString &name)
{
    Zentrova::test::CheckTextsFit(dialog);
    Zentrova::test::CheckNoOverlap(dialog);
    QVERIFY(dialog->grab().save(Zentrova::test::ScreenshotPath(name)));
}

} // namespace

void tst_QuickImportLooks::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(!m_env.Db().ImagesDir().isEmpty());
}

void tst_QuickImportLooks::duringAndAfterAnImport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::newRow("platform") << 1 << "导入平台CSV" << kPlatformHint;
    QTest::newRow("assistant") << 3 << "导入淘宝CSV" << QString();
}

// A connection of the test's own holds the goods database's write lock, so
// the first record waits and the import is under way for the first screenshot.
void tst_QuickImportLooks::duringAndAfterAnImport()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    // Kind 1 has one header line. Kind 3 has three lines before its goods: a version line, a line
    // of text and the column title.
    QString text =
        kind == 1 ? QStringLiteral("货号,商品名称\r\n") : QStringLiteral("version 1.00\r\n说明\r\n宝贝名称\r\n");
    // arg replaces each %1 it finds, so one arg(i) fills both columns of kind 1: i = 7 gives
    // N7,商品7.
    for (int i = 1; i <= 40; ++i)
        text += kind == 1 ? QStringLiteral("N%1,商品%1\r\n").arg(i) : QStringLiteral("商品%1\r\n").arg(i);
    text += kind == 1 ? QStringLiteral(",\r\n") : QStringLiteral("\r\n");
    const QString path = m_files.filePath(QStringLiteral("kind%1.csv").arg(kind));
    QVERIFY(Zentrova::test::WriteGb18030(path, text));

    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(kind);
    dialog.Title()->SetTitle(title);
    page->SetTipText(hint);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalAnswers answers;
    // The click opens a modal file dialog and returns after it has closed, so the answer has to be
    // queued beforehand.
    answers.Then(ModalAnswers::ChooseFile(path));
    page->findChild<QPushButton *>(QStringLiteral("m_pFileSelectBtn"))->click();
    QCOMPARE(answers.Pending(), 0);
    auto *bar = page->findChild<QProgressBar *>(QStringLiteral("m_progressBar"));
    auto *close = page->findChild<QPushButton *>(QStringLiteral("m_pCloseBtn"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        db.setDatabaseName(m_env.Db().PluginDir() + QStringLiteral("Ware.db"));
        QVERIFY(db.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would put it off
        // until the first write. Until the ROLLBACK no other connection can write.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
        page->findChild<QPushButton *>(QStringLiteral("m_pImportBtn"))->click();
        QTRY_COMPARE(bar->value(), 1);
        QCOMPARE(close->text(), QStringLiteral("取消"));
        CheckAndShoot(&dialog, QStringLiteral("quick-import-kind%1-during").arg(kind));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("ROLLBACK")));
    }
    // The db handle has to be gone before this call, hence the block above: Qt warns when a
    // connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    QTRY_COMPARE(close->text(), QStringLiteral("关闭"));
    // The 40 goods and the closing row without values make 41 steps.
    QCOMPARE(bar->value(), 41);
    QVERIFY(!page->findChild<QLabel *>(QStringLiteral("m_LogFile"))->isHidden());
    CheckAndShoot(&dialog, QStringLiteral("quick-import-kind%1-after").arg(kind));
}

QTEST_MAIN(tst_QuickImportLooks)
#include "tst_QuickImportLooks.moc"
