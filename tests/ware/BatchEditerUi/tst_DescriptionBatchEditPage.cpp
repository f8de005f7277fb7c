/*
 * Drives a DescriptionBatchEditPage through its widgets and checks what its owner gets from it:
 * readiness through ChangedSignals, the refusal text of CheckInput, the edit type, and the two
 * strings of GetEditContent. The checks and the returned content follow the current tab, so a test
 * selects the tab before it fills that tab's inputs. Every test builds its own page, and no state
 * passes between them. The last test goes below the page and exercises the tab widgets through
 * WareBatchEditTabPageBase.
 */
#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"
#include "WarePlugin/BatchEditerUi/DescriptionBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditTabPageBase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace Zentrova::ware;

namespace {

// The batch-edit window's save and preview buttons follow the page's last report.
class WindowButtons : public QObject
{
public:
    explicit WindowButtons(WareBatchEditPage *page)
    {
        // The context object ends the connection when this object dies, so the lambda cannot write
        // to a destroyed WindowButtons while the page still lives.
        connect(page, &WareBatchEditPage::ChangedSignals, this, [this](bool ready) { enabled = ready; });
    }
    // Starts false and records only reports made after construction, so a test that needs to see a
    // report creates this object before it touches the inputs.
    bool enabled = false;
};

QPlainTextEdit *Input(const QWidget &page, const char *name)
{
    // The lookup takes two steps because the inner editor has the same object name in every input;
    // only the enclosing DescBatchEditBase tells them apart.
    auto *input = page.findChild<DescBatchEditBase *>(QLatin1String(name));
    // A misspelt name aborts the run with that name instead of dereferencing a null pointer.
    if (!input)
        qFatal("no input %s", name);
    return input->findChild<QPlainTextEdit *>(QStringLiteral("m_pContentEdit"));
}

QTabWidget *Tabs(const QWidget &page)
{
    return page.findChild<QTabWidget *>(QStringLiteral("m_pUiDescType"));
}

// Folds CheckInput into one string: empty when the page accepts its input, otherwise the message
// it wrote.
QString Refusal(DescriptionBatchEditPage &page)
{
    QString errorMsg;
    return page.CheckInput(errorMsg) ? QString() : errorMsg;
}

QStringList EditContent(DescriptionBatchEditPage &page)
{
    // Both strings start with a marker to prove that GetEditContent overwrites them even when the
    // result is empty; a string left alone would show up as "stale".
    QString first = QStringLiteral("stale");
    QString second = QStringLiteral("stale");
    page.GetEditContent(first, second);
    return {first, second};
}

} // namespace

class tst_DescriptionBatchEditPage : public QObject
{
    Q_OBJECT

private slots:
    void startsOnHeadAndTailNotReady();
    void headOrTailMakesItReady();
    void eachTabReportsItsOwnReadiness();
    void replacementAloneIsReadyButRefused();
    void findAndReplaceMustDiffer_data();
    void findAndReplaceMustDiffer();
    void newContentMustHoldMoreThanBlanks();
    void disabledPageTakesNoInput();
    void eachModeEnablesAllItsInputsAndChangesNoValue();
};

void tst_DescriptionBatchEditPage::startsOnHeadAndTailNotReady()
{
    DescriptionBatchEditPage page;
    WindowButtons buttons(&page);
    QTabWidget *tabs = Tabs(page);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral(" 首尾添加新内容"));
    QCOMPARE(tabs->tabText(1), QStringLiteral(" 查找与替换"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("使用新内容"));
    QCOMPARE(page.GetEditType(), int(DESC_EDIT_INSERT));
    QVERIFY(!buttons.enabled);
    // Asked for the new value of one text, the page answers a plain false; the edit itself leaves
    // through GetEditType and GetEditContent.
    QCOMPARE(page.GetModifiedValue(QStringLiteral("x")), QVariant(false));
    QCOMPARE(Refusal(page), QStringLiteral("插入信息不能为空！"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("m_pUiNotifyLabel"))->text(),
             QStringLiteral("<font color=\"blue\">注意：此操作修改HTML源码，操作不当可能会导致显示异常！</font>"));
}

void tst_DescriptionBatchEditPage::headOrTailMakesItReady()
{
    DescriptionBatchEditPage page;
    page.show();
    WindowButtons buttons(&page);
    QTest::keyClicks(Input(page, "m_pHead"), "<p>");
    QVERIFY(buttons.enabled);
    // One blank in the tail counts as text for readiness, so clearing the head afterwards leaves
    // the buttons enabled. Only when both inputs are empty does the page report false.
    QTest::keyClicks(Input(page, "m_pTail"), " ");
    Input(page, "m_pHead")->clear();
    QVERIFY(buttons.enabled);
    Input(page, "m_pTail")->clear();
    QVERIFY(!buttons.enabled);

    // The leading blank must come back in the content, because the text is HTML source and is not
    // trimmed.
    Input(page, "m_pTail")->setPlainText(QStringLiteral(" </p>"));
    QCOMPARE(Refusal(page), QString());
    QCOMPARE(EditContent(page), QStringList({"", " </p>"}));
}

void tst_DescriptionBatchEditPage::eachTabReportsItsOwnReadiness()
{
    DescriptionBatchEditPage page;
    page.show();
    WindowButtons buttons(&page);
    QTest::keyClicks(Input(page, "m_pHead"), "h");
    // Switching tabs reports the readiness of the tab now shown. The untouched tabs give false,
    // and going back to the first gives true because its "h" is still there.
    Tabs(page)->setCurrentIndex(1);
    QVERIFY(!buttons.enabled);
    QCOMPARE(page.GetEditType(), int(DESC_EDIT_REPLACE));
    Tabs(page)->setCurrentIndex(2);
    QVERIFY(!buttons.enabled);
    QCOMPARE(page.GetEditType(), int(DESC_EDIT_NEW));
    Tabs(page)->setCurrentIndex(0);
    QVERIFY(buttons.enabled);
    QCOMPARE(EditContent(page), QStringList({"h", ""}));

    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    // SetChanged(false) resets the current tab's readiness without emitting. After a switch away
    // and back the report is false although "h" is still in the head, so readiness is a remembered
    // flag and not worked out from the text.
    page.SetChanged(false);
    QCOMPARE(changed.size(), 0);
    Tabs(page)->setCurrentIndex(1);
    Tabs(page)->setCurrentIndex(0);
    QVERIFY(!buttons.enabled);
}

void tst_DescriptionBatchEditPage::replacementAloneIsReadyButRefused()
{
    DescriptionBatchEditPage page;
    page.show();
    WindowButtons buttons(&page);
    Tabs(page)->setCurrentIndex(1);
    // Readiness and validity are separate: typing only a replacement enables the buttons, but
    // CheckInput still wants text to find. GetEditContent then withholds "new" as well and gives
    // two empty strings.
    QTest::keyClicks(Input(page, "m_pReplace"), "new");
    QVERIFY(buttons.enabled);
    QCOMPARE(Refusal(page), QStringLiteral("查找信息不能为空！"));
    QCOMPARE(EditContent(page), QStringList({"", ""}));
}

// QtTest pairs this with the test by the _data suffix. An empty refusal column means that the pair
// is accepted.
void tst_DescriptionBatchEditPage::findAndReplaceMustDiffer_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("identical") << "<b>" << "<b>" << "检测到替换内容相同";
    // The comparison is case-sensitive, so "<b>" to "<B>" is a real change. In the rows below, an
    // empty replacement is allowed and a single blank is valid text to find.
    QTest::newRow("letter case differs") << "<b>" << "<B>" << "";
    QTest::newRow("empty replacement deletes") << "<hr/>" << "" << "";
    QTest::newRow("blank find text") << " " << "x" << "";
}

void tst_DescriptionBatchEditPage::findAndReplaceMustDiffer()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, refusal);

    DescriptionBatchEditPage page;
    WindowButtons buttons(&page);
    Tabs(page)->setCurrentIndex(1);
    Input(page, "m_pFind")->setPlainText(find);
    Input(page, "m_pReplace")->setPlainText(replacement);
    QVERIFY(buttons.enabled);
    QCOMPARE(Refusal(page), refusal);
    // The pair is returned even in the refused identical row, unlike the case of a missing find
    // text, so a caller has to ask CheckInput first.
    QCOMPARE(EditContent(page), QStringList({find, replacement}));
}

void tst_DescriptionBatchEditPage::newContentMustHoldMoreThanBlanks()
{
    DescriptionBatchEditPage page;
    WindowButtons buttons(&page);
    Tabs(page)->setCurrentIndex(2);
    // Blanks, tabs and line breaks make the tab ready, yet CheckInput treats them as no content.
    Input(page, "m_pContent")->setPlainText(QStringLiteral("  \n\t\n "));
    QVERIFY(buttons.enabled);
    QCOMPARE(Refusal(page), QStringLiteral("内容不能为空！"));

    // Blanks around real content are kept, including the final line break. The second string is
    // empty because this tab has one input.
    Input(page, "m_pContent")->setPlainText(QStringLiteral("  <p>新</p>\n"));
    QCOMPARE(Refusal(page), QString());
    QCOMPARE(EditContent(page), QStringList({"  <p>新</p>\n", ""}));
}

void tst_DescriptionBatchEditPage::disabledPageTakesNoInput()
{
    DescriptionBatchEditPage page;
    page.show();
    page.SetPageEnabled(false);
    // Were this key accepted while the page is disabled, the text at the end would be "hh" instead
    // of "h".
    QTest::keyClicks(Input(page, "m_pHead"), "h");
    QVERIFY(Input(page, "m_pHead")->toPlainText().isEmpty());
    QVERIFY(!Tabs(page)->isEnabled());
    page.SetPageEnabled(true);
    QTest::keyClicks(Input(page, "m_pHead"), "h");
    QCOMPARE(Input(page, "m_pHead")->toPlainText(), QStringLiteral("h"));
}

void tst_DescriptionBatchEditPage::eachModeEnablesAllItsInputsAndChangesNoValue()
{
    DescriptionBatchEditPage page;
    // One entry per tab in tab order, with the input names in the order findChildren returns them,
    // so reordering tabs or inputs breaks the comparison.
    const QStringList inputsPerMode{"m_pHead m_pTail", "m_pFind m_pReplace", "m_pContent"};
    QCOMPARE(Tabs(page)->count(), inputsPerMode.size());
    for (int i = 0; i < inputsPerMode.size(); ++i) {
        auto *mode = qobject_cast<WareBatchEditTabPageBase *>(Tabs(page)->widget(i));
        QVERIFY(mode);
        QStringList names;
        for (DescBatchEditBase *input : mode->findChildren<DescBatchEditBase *>())
            names << input->objectName();
        QCOMPARE(names.join(' '), inputsPerMode.at(i));
        // Goes through false first so that enabling is a real change and not the state the inputs
        // already had.
        for (bool enabled : {false, true}) {
            mode->SetPageEnabled(enabled);
            for (DescBatchEditBase *input : mode->findChildren<DescBatchEditBase *>())
                QCOMPARE(input->isEnabled(), enabled);
        }
        // A tab returns an invalid QVariant, meaning no new value, whereas the page as a whole
        // returns false.
        QVERIFY(!mode->GetModifiedValue(QStringLiteral("<p>old</p>")).isValid());
    }
}

// The .moc include after this macro has to stay: the Q_OBJECT class is defined in a source file,
// so its meta-object code is compiled in here.
QTEST_MAIN(tst_DescriptionBatchEditPage)
#include "tst_DescriptionBatchEditPage.moc"
