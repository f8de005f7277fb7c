/*
 * Puts the widest texts straight into the dialog's widgets and has CheckLooksWhole examine the
 * shown window. No run is started, so neither printer nor stored orders are needed. The skin is
 * set before the dialog is built.
 */
#include "TradePlugin/window/PickingPrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::PickingPrintDialog;

// The picking list's dialog on a real X display with the default skin.
class tst_PickingPrintDialogLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsItsLongestTexts();
};

void tst_PickingPrintDialogLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

// With the longest paper entry, the counts of a cancelled run and the bar's
// running text.
void tst_PickingPrintDialogLooks::dialogShowsItsLongestTexts()
{
    BaseDialog<PickingPrintDialog> dialog;
    QList<qint64> ids;
    // The ids stand for no stored orders; their number gives the bar a maximum of 1000, so that
    // the value 999 below lies in its range.
    for (qint64 id = 1; id <= 1000; ++id)
        ids << id;
    dialog.Content()->SetOrders(ids);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("m_PrinterEdit"))->setText(QStringLiteral("PDF文件"));
    // Index 1 is the A5 landscape entry, the longest of the four.
    dialog.findChild<QComboBox *>(QStringLiteral("m_PaperTypeCombo"))->setCurrentIndex(1);
    dialog.findChild<QLabel *>(QStringLiteral("m_Infolabel"))
        ->setText(
            QStringLiteral("打印被取消，共<font color = red>1000</font>个订单，成功打印<font color = red>999</font>"
                           "个订单，失败<font color = red>1</font>个订单"));
    dialog.findChild<QProgressBar *>(QStringLiteral("m_ProgressBar"))->setValue(999);
    // Runs the event loop for a moment, so that the new texts are laid out and painted before the
    // check.
    QTest::qWait(50);

    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("picking_print_dialog"));
}

QTEST_MAIN(tst_PickingPrintDialogLooks)
#include "tst_PickingPrintDialogLooks.moc"
