/*
 * Checks how named paper forms are defined, found and selected on a printer. Sizes go in as
 * millimetres and are compared in thousandths, so 214 becomes 214000. The forms and the selected
 * paper outlive a single call, so each test begins with Clear.
 */
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "support/LogCapture.h"

#include <QPageSize>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::LogCapture;

// The paper forms on the PDF target, the one printer this machine has.
class tst_PaperForms : public QObject
{
    Q_OBJECT

private slots:
    void init() { PaperForms::Clear(); }
    void formIsDefinedThenUpdated();
    void sizesAreTruncated();
    void nameListedTwiceGivesTheFirst();
    void setupSelectsTheForm();
    void emptyNamesAreRefused_data();
    void emptyNamesAreRefused();
    void unknownPrinterIsNotOpened();
    void unknownPaperIsNotSelected();

private:
    const QString pdf = PrintTarget::PdfName();
};

void tst_PaperForms::formIsDefinedThenUpdated()
{
    QVERIFY(PaperForms::DefinePaperForm(pdf, PaperForms::SlipForm, 214, 140));
    QVERIFY(PaperForms::IsFormSize(PaperForms::SlipForm, pdf, 214000, 140000));
    const short id = PaperForms::FindPaperIndex(pdf, QString(), PaperForms::SlipForm);
    // In Windows numbering custom papers start at 256, above the standard sizes.
    QVERIFY(id >= 256);
    QVERIFY(PaperForms::DefinePaperForm(pdf, PaperForms::SlipForm, 210, 148));
    QVERIFY(PaperForms::IsFormSize(PaperForms::SlipForm, pdf, 210000, 148000));
    QVERIFY(!PaperForms::IsFormSize(PaperForms::SlipForm, pdf, 214000, 140000));
    // Defining the same name again changes the size in place and keeps the id, so an id looked up
    // earlier stays valid.
    QCOMPARE(PaperForms::FindPaperIndex(pdf, QString(), PaperForms::SlipForm), id);
}

void tst_PaperForms::sizesAreTruncated()
{
    QVERIFY(PaperForms::DefinePaperForm(pdf, PaperForms::WaybillForm, 210.9999f, 99.9999f));
    // 210.9999 mm is 210999.9 thousandths and is cut to 210999; rounding would give 211000.
    QVERIFY(PaperForms::IsFormSize(PaperForms::WaybillForm, pdf, 210999, 99999));
}

void tst_PaperForms::nameListedTwiceGivesTheFirst()
{
    QVERIFY(PaperForms::DefinePaperForm(pdf, "A4", 100, 100));
    // The new form shares its name with the standard A4, which is listed first and so wins the
    // search.
    QCOMPARE(PaperForms::FindPaperIndex(pdf, QString(), "A4"), short(QPageSize(QPageSize::A4).windowsId()));
}

void tst_PaperForms::setupSelectsTheForm()
{
    QVERIFY(PaperForms::SetupPrinterForm(PaperForms::PickingForm, pdf, 214, 140));
    // Init cleared the forms, so the one setup call must both define the form and select it.
    QCOMPARE(PaperForms::SelectedPaper(pdf), PaperForms::FindPaperIndex(pdf, QString(), PaperForms::PickingForm));
}

void tst_PaperForms::emptyNamesAreRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("printer");
    QTest::newRow("no printer") << PaperForms::SlipForm << QString();
    QTest::newRow("no form") << QString() << PrintTarget::PdfName();
}

void tst_PaperForms::emptyNamesAreRefused()
{
    QFETCH(QString, form);
    QFETCH(QString, printer);
    LogCapture log;
    QVERIFY(!PaperForms::SetupPrinterForm(form, printer, 214, 140));
    QVERIFY(log.Has("ERROR", "trade", "打印机名称为空或者纸张名称为空！"));
    // -1 stands for no paper, so the refused setup selected nothing.
    QCOMPARE(PaperForms::SelectedPaper(printer), short(-1));
}

void tst_PaperForms::unknownPrinterIsNotOpened()
{
    LogCapture log;
    QVERIFY(!PaperForms::DefinePaperForm("没有的打印机", PaperForms::SlipForm, 214, 140));
    QVERIFY(log.Has("ERROR", "trade", "打开打印机失败！"));
    // Setup fails along with the definition it depends on.
    QVERIFY(!PaperForms::SetupPrinterForm(PaperForms::SlipForm, "没有的打印机", 214, 140));
}

void tst_PaperForms::unknownPaperIsNotSelected()
{
    LogCapture log;
    QCOMPARE(PaperForms::FindPaperIndex(pdf, QString(), "没有的纸"), short(-1));
    // An unknown paper is refused too, but logged as INFO where the other refusals log an ERROR.
    QVERIFY(!PaperForms::SelectPrinterPaper(pdf, "没有的纸"));
    QVERIFY(log.Has("INFO", "trade", "获取纸张Size出错！"));
}

QTEST_GUILESS_MAIN(tst_PaperForms)
#include "tst_PaperForms.moc"
