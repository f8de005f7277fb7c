#include "TradePlugin/widgets/PrintDialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QtTest>

using Zentrova::trade::PrintDialogParts;

// The positions the set-up relies on are Qt's: the test names them by their
// texts, so a Qt that moves them fails here.
class tst_PrintDialogParts : public QObject
{
    Q_OBJECT

private slots:
    void orientationAndPrintAreTakenAway();
    void opensOverTheWholeScreen();
};

void tst_PrintDialogParts::orientationAndPrintAreTakenAway()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewDialog dialog(&printer);
    PrintDialogParts::PreparePreview(&dialog);
    const QList<QAction *> actions = dialog.findChildren<QAction *>();
    QVERIFY(actions.size() > 13);
    QCOMPARE(actions.at(8)->text(), QString("Portrait"));
    QCOMPARE(actions.at(9)->text(), QString("Landscape"));
    QCOMPARE(actions.at(13)->text(), QString("Print"));
    QVERIFY(!actions.at(8)->isEnabled());
    QVERIFY(!actions.at(9)->isEnabled());
    QVERIFY(!actions.at(13)->isVisible());
    QVERIFY(actions.at(0)->isEnabled());
    QComboBox *zoom = dialog.findChild<QComboBox *>();
    QVERIFY(zoom);
    QCOMPARE(zoom->currentIndex(), 3);
    QCOMPARE(zoom->currentText(), QString("100%"));
}

// On a display without a window manager, where maximising does nothing.
void tst_PrintDialogParts::opensOverTheWholeScreen()
{
    QWidget owner;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewDialog dialog(&printer, &owner);
    PrintDialogParts::PreparePreview(&dialog);
    dialog.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.geometry(), owner.screen()->availableGeometry());
}

QTEST_MAIN(tst_PrintDialogParts)
#include "tst_PrintDialogParts.moc"
