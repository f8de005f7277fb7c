/*
 * Checks three PrintDialogParts helpers: one prepares a Qt preview dialog, one groups two offset
 * edits with their captions, one lays out a row of three buttons. The cases share no state: a case
 * builds its widgets on the stack, calls one helper, then reads the result back from the widget
 * tree, the layout items or the geometry. The cases that compare geometry show the window and wait
 * for its exposure first, because positions are not settled before that.
 */
#include "TradePlugin/widgets/PrintDialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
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
    void offsetBoxPlacesEachEditBetweenItsCaptionAndUnit();
    void buttonRowSpreadsPreviewPrintAndCancel();
};

void tst_PrintDialogParts::orientationAndPrintAreTakenAway()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The dialog does not own a printer passed to it, so the printer is declared first and
    // outlives it.
    QPrintPreviewDialog dialog(&printer);
    PrintDialogParts::PreparePreview(&dialog);
    const QList<QAction *> actions = dialog.findChildren<QAction *>();
    // at() asserts on a bad index, so the size is checked before position 13 is read.
    QVERIFY(actions.size() > 13);
    QCOMPARE(actions.at(8)->text(), QString("Portrait"));
    QCOMPARE(actions.at(9)->text(), QString("Landscape"));
    QCOMPARE(actions.at(13)->text(), QString("Print"));
    QVERIFY(!actions.at(8)->isEnabled());
    QVERIFY(!actions.at(9)->isEnabled());
    QVERIFY(!actions.at(13)->isVisible());
    // An action outside the changed ones must stay enabled; this catches a set-up that switches
    // off the whole tool bar.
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
    // Retried, because the final geometry can arrive after the expose event.
    QTRY_COMPARE(dialog.geometry(), owner.screen()->availableGeometry());
}

// Tests and style sheets find the captions by the names the dialogs' forms gave them.
void tst_PrintDialogParts::offsetBoxPlacesEachEditBetweenItsCaptionAndUnit()
{
    QWidget dialog;
    // Both edits start as children of the dialog, so the parent checks below prove that the box
    // took them over.
    auto *horizontal = new QLineEdit(&dialog);
    auto *vertical = new QLineEdit(&dialog);
    QGroupBox *box = PrintDialogParts::NewOffsetBox(&dialog, horizontal, vertical);
    QCOMPARE(box->objectName(), QString("groupBox"));
    QCOMPARE(box->title(), QString("偏移信息"));
    QCOMPARE(horizontal->parentWidget(), box);
    QCOMPARE(vertical->parentWidget(), box);
    // Labels are noted as name:text and an item without a widget as a stretch, so the edits must
    // sit at 1 and 5 with the stretch at 3 between the two groups.
    const QStringList expected{"label_3:水平偏移", "edit", "label_5:毫米", "stretch",
                               "label_4:垂直偏移", "edit", "label_6:毫米"};
    QStringList items;
    for (int i = 0; i < box->layout()->count(); ++i) {
        QWidget *widget = box->layout()->itemAt(i)->widget();
        if (auto *label = qobject_cast<QLabel *>(widget))
            items << label->objectName() + ":" + label->text();
        else
            items << (widget ? "edit" : "stretch");
    }
    QCOMPARE(items, expected);
    QCOMPARE(box->layout()->itemAt(1)->widget(), horizontal);
    QCOMPARE(box->layout()->itemAt(5)->widget(), vertical);
}

void tst_PrintDialogParts::buttonRowSpreadsPreviewPrintAndCancel()
{
    QWidget dialog;
    QPushButton preview(QString("打印预览"), &dialog);
    QPushButton print(QString("打印"), &dialog);
    QPushButton cancel(QString("取消"), &dialog);
    QHBoxLayout *row = PrintDialogParts::NewButtonRow(&preview, &print, &cancel);
    dialog.setLayout(row);
    dialog.resize(500, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(row->count(), 5);
    const QRect inside = dialog.rect().marginsRemoved(row->contentsMargins());
    QCOMPARE(preview.geometry().left(), inside.left());
    QCOMPARE(cancel.geometry().right(), inside.right());
    const int leftGap = print.geometry().left() - preview.geometry().right();
    const int rightGap = cancel.geometry().left() - print.geometry().right();
    // An odd spare width cannot be halved: 101 pixels become 50 and 51, hence the tolerance of 1.
    // QRect::right() is left plus width minus 1, which adds the same 1 to both gaps and cancels
    // out.
    QVERIFY(qAbs(leftGap - rightGap) <= 1);
}

QTEST_MAIN(tst_PrintDialogParts)
#include "tst_PrintDialogParts.moc"
