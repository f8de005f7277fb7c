/*
 * Checks three small widgets without a server or files: a label that breaks a long address over
 * two tool tip lines, an edit that swaps its shown text for the full one while focused, and a
 * combo box that reports resizes. The cases send events straight to the widget and watch its text
 * or signals. A widget lives for one case, so the cases can run in any order.
 */
#include "TradePlugin/widgets/CustomAddressLabel.h"
#include "TradePlugin/widgets/CustomReceiverInfo.h"
#include "TradePlugin/widgets/CustomResizeComboBox.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

using namespace Zentrova::trade;

namespace {

// sendEvent delivers the focus event at once and needs no active window. The widget's real focus
// does not change, so the pairs of FocusIn and FocusOut have to be kept by the caller.
void Focus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// The order plug-in's small widgets, offscreen.
class tst_TradeWidgets : public QObject
{
    Q_OBJECT

private slots:
    void longAddressToolTipTakesTwoLines_data();
    void longAddressToolTipTakesTwoLines();
    void toolTipEventShowsBothLines();
    void telephoneChangeIsReportedWhenLeaving();
    void unsetFullTextShowsEmpty();
    void comboBoxReportsResizes();
};

void tst_TradeWidgets::longAddressToolTipTakesTwoLines_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("firstLine");

    // firstLine of 0 means that no tool tip is expected. From 50 characters on, the text is halved
    // rounding down: 51 / 2 gives 25, leaving 26 for the second line.
    QTest::newRow("49") << 49 << 0;
    QTest::newRow("50") << 50 << 25;
    QTest::newRow("51") << 51 << 25;
}

void tst_TradeWidgets::longAddressToolTipTakesTwoLines()
{
    QFETCH(int, length);
    QFETCH(int, firstLine);
    CustomAddressLabel label;
    QString address;
    for (int i = 0; i < length; ++i)
        address += QChar(u'北' + i % 7);
    label.SetFullText(address);
    const QString tip = label.ToolTipText();
    if (!firstLine) {
        QVERIFY(tip.isEmpty());
        return;
    }
    const QStringList lines = tip.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), address.left(firstLine));
    QCOMPARE(lines.at(1), address.mid(firstLine));
}

void tst_TradeWidgets::toolTipEventShowsBothLines()
{
    CustomAddressLabel label;
    label.setText(QStringLiteral("short..."));
    label.SetFullText(QString(60, QLatin1Char('a')));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&label, &event);
    // 60 characters split into 30 and 30. The full text is used, not the shortened one the label
    // shows.
    QTRY_COMPARE(QToolTip::text(), QString(30, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(30, QLatin1Char('a')));
}

void tst_TradeWidgets::telephoneChangeIsReportedWhenLeaving()
{
    CustomReceiverInfo edit;
    QSignalSpy saved(&edit, &CustomReceiverInfo::saveReceiverTelephone);
    edit.SetFullText(QStringLiteral("13812345678"));
    edit.setText(QStringLiteral("138****5678"));
    Focus(&edit, QEvent::FocusIn);
    QCOMPARE(edit.text(), QStringLiteral("13812345678"));
    // Entering and leaving replaced the masked text by the full one, but nothing was typed, so
    // there is no change to report.
    Focus(&edit, QEvent::FocusOut);
    QCOMPARE(saved.count(), 0);

    Focus(&edit, QEvent::FocusIn);
    edit.setText(QStringLiteral("13900000000"));
    QCOMPARE(saved.count(), 0);
    Focus(&edit, QEvent::FocusOut);
    QCOMPARE(saved.count(), 1);
    // Masking the text again while the edit is not focused must not disturb the number taken over
    // on leaving; the next FocusIn brings it back.
    edit.setText(QStringLiteral("139****0000"));
    Focus(&edit, QEvent::FocusIn);
    QCOMPARE(edit.text(), QStringLiteral("13900000000"));
    Focus(&edit, QEvent::FocusOut);
    QCOMPARE(saved.count(), 1);
}

void tst_TradeWidgets::unsetFullTextShowsEmpty()
{
    CustomReceiverInfo edit;
    edit.setText(QStringLiteral("138****5678"));
    Focus(&edit, QEvent::FocusIn);
    // With no full text set, entering empties the edit: the masked text is not kept, as it could
    // be taken for a real number.
    QVERIFY(edit.text().isEmpty());
}

void tst_TradeWidgets::comboBoxReportsResizes()
{
    CustomResizeComboBox box;
    box.resize(100, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Created after the window is exposed, so the sizes set while showing are not counted.
    QSignalSpy resized(&box, &CustomResizeComboBox::sizeChange);
    box.resize(200, 30);
    QCOMPARE(resized.count(), 1);
}

QTEST_MAIN(tst_TradeWidgets)
#include "tst_TradeWidgets.moc"
