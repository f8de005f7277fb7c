#include "WarePlugin/dialogs/ImportWareCSVDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"

#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::ware::ImportWareCSVDlg;

// The CSV import dialog on a real X display with the default skin, as the
// goods window opens it: books with the listing choice, stock with its notice
// and template link, audio-video attributes with theirs.
class tst_ImportWareCSVLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kindLooksWhole_data();
    void kindLooksWhole();
};

void tst_ImportWareCSVLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_ImportWareCSVLooks::kindLooksWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::newRow("books") << 4 << "图书";
    QTest::newRow("stock") << 7 << "库存";
    QTest::newRow("audio-video attributes") << 10 << "音像规格参数";
}

void tst_ImportWareCSVLooks::kindLooksWhole()
{
    QFETCH(int, kind);
    QFETCH(QString, word);
    BaseDialog<ImportWareCSVDlg> dialog;
    dialog.Title()->SetTitle(QStringLiteral("导入%1CSV").arg(word));
    dialog.Content()->SetKindName(word);
    dialog.Content()->SetImportType(kind);
    dialog.SetResizable(false);
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("csv-import-dialog-kind-%1").arg(kind));
}

QTEST_MAIN(tst_ImportWareCSVLooks)
#include "tst_ImportWareCSVLooks.moc"
