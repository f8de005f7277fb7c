#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "WarePlugin/dialogs/WareExcelExportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QTabWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::ModalAnswers;
using namespace Zentrova::ware;

namespace {

void CheckWhole(QWidget *window, const QString &shot)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Zentrova::test::CheckTextsFit(window);
    Zentrova::test::CheckNoOverlap(window);
    Zentrova::test::CheckInsideParents(window);
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(shot)));
}

} // namespace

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

private:
    FakeNetworkEnvironment m_env;
};

void tst_WareExcelExportLooks::initTestCase()
{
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
    CheckWhole(&dialog, QStringLiteral("ware-export-kind-%1-tab-%2").arg(kind).arg(tab));
}

// Shot while the template's answer is held.
void tst_WareExcelExportLooks::templateDownloadLooksWhole()
{
    m_env.ServiceServer().Http().Route("GET", "/template/DescFormat.xls", FakeHttpResponse::Hold());
    QTemporaryDir dir;
    bool shot = false;
    ModalAnswers answers;
    answers.Then([&shot](QDialog *dialog) {
        if (dialog->objectName() != QLatin1String("template_download_dialog"))
            return false;
        CheckWhole(dialog, QStringLiteral("template-download-running"));
        shot = true;
        return true;
    }).Then(ModalAnswers::CancelDownload());
    DownloadAttributeTemplate download;
    download.SetTemplateName(QStringLiteral("DescFormat.xls"));
    download.SetSavePath(dir.filePath(QStringLiteral("d.xls")));
    download.Download();
    QVERIFY(shot);
    QCOMPARE(answers.Pending(), 0);
}

QTEST_MAIN(tst_WareExcelExportLooks)
#include "tst_WareExcelExportLooks.moc"
