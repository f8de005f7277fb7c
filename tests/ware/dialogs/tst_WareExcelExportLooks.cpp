/*
 * Opens the ware export dialog, a running template download and a finished export, and hands each
 * window to CheckLooksWhole under a shot name of its own. The two modal flows go through
 * ModalAnswers: the steps are queued before the call that opens the windows, each step inspects
 * the dialog it is given, and a local flag proves that the shot was really taken. Skin and request
 * environment are set up once and shared by the tests.
 */
#include "../csvexport/ExportFixture.h"
#include "support/LooksWhole.h"
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "WarePlugin/dialogs/WareExcelExportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/VaProgressFrame.h"
#include "support/DefaultSkin.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/ModalAnswers.h"
#include "ware/WareRequestEnv.h"

#include <QProgressBar>
#include <QPushButton>

#include <QTabWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using namespace Zentrova::ware;

// The export dialog's tabs and the template download on a real X display
// with the default skin, with screenshots.
class tst_WareExcelExportLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabLooksWhole_data();
    void tabLooksWhole();
    void templateDownloadLooksWhole();
    void exportResultLooksWhole();

private:
    WareRequestEnv m_env;
};

void tst_WareExcelExportLooks::initTestCase()
{
    // QtTest runs none of the tests when this slot fails, so nothing is shot without the skin or
    // the environment.
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
}

void tst_WareExcelExportLooks::tabLooksWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tab");
    QTest::newRow("goods") << 1 << 0;
    QTest::newRow("books with the hint") << 3 << 0;
    QTest::newRow("sku") << 1 << 1;
}

void tst_WareExcelExportLooks::tabLooksWhole()
{
    QFETCH(int, kind);
    QFETCH(int, tab);
    BaseDialog<WareExcelExportDlg> dialog;
    dialog.Content()->SetExportWares({"c1"}, kind, tab == 1);
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(tab);
    dialog.show();
    // Kind and tab together tell the shots apart: the rows give kind-1-tab-0, kind-3-tab-0 and
    // kind-1-tab-1, so a new row needs a pair of its own.
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("ware-export-kind-%1-tab-%2").arg(kind).arg(tab));
}

// Shot while the template's answer is held.
void tst_WareExcelExportLooks::templateDownloadLooksWhole()
{
    auto &http = m_env.Network().ServiceServer().Http();
    const QString fetched = QStringLiteral("/template/DescFormat.xls");
    // The held answer must be routed before Download() starts; an answer given at once could end
    // the dialog before it is shot.
    http.Route("GET", fetched, FakeHttpResponse::Hold());
    QTemporaryDir dir;
    bool shot = false;
    ModalAnswers answers;
    answers
        .Then([&shot](QDialog *dialog) {
            if (dialog->objectName() != QLatin1String("template_download_dialog"))
                return false;
            Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("template-download-running"));
            shot = true;
            return true;
        })
        .Then(ModalAnswers::CancelDownload(http, fetched));
    DownloadAttributeTemplate download;
    download.SetTemplateName(QStringLiteral("DescFormat.xls"));
    download.SetSavePath(dir.filePath(QStringLiteral("d.xls")));
    download.Download();
    QVERIFY(shot);
    QCOMPARE(answers.Pending(), 0);
}

// Two goods exported: the progress window tells the end and offers the file.
void tst_WareExcelExportLooks::exportResultLooksWhole()
{
    m_env.Db().UseNewUser();
    Zentrova::test::SetExportUserType(2);
    QStringList ids;
    for (int i = 1; i <= 2; ++i) {
        const QString id = QStringLiteral("c%1").arg(i);
        QVERIFY(Zentrova::test::SaveExportWare(id, {{"ware_id", 100 + i}, {"cid", 1342}, {"outer_id", "G"}}));
        ids << id;
    }
    QTemporaryDir dir;
    QWidget window;
    // On the heap because WA_DeleteOnClose deletes it once closed; if it stays open, window
    // deletes it as its child.
    auto *dialog = new BaseDialog<WareExcelExportDlg>(&window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Content()->SetExportWares(ids, 1, false);
    dialog->show();
    bool shot = false;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(dir.filePath(QStringLiteral("goods.csv")))).Then([&shot](QDialog *progress) {
        auto *frame = progress->findChild<Zentrova::core::ui::VaProgressFrame *>();
        // A format starting with 已导出 means the export is still counting, so the step declines and
        // waits for a later look.
        if (!frame || frame->findChild<QProgressBar *>()->format().startsWith(QStringLiteral("已导出")))
            return false;
        Zentrova::test::CheckLooksWhole(progress, QStringLiteral("ware-export-result"));
        shot = true;
        progress->close();
        return true;
    });
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    // The end may come after click() has returned, so this keeps the event loop running until the
    // shot is taken. The lambda holds shot by reference, so shot has to outlive the wait.
    QTRY_VERIFY(shot);
}

QTEST_MAIN(tst_WareExcelExportLooks)
#include "tst_WareExcelExportLooks.moc"
