/*
 * Tests the pages that edit a ware's texts: title, ad, packing list and after-sales service. The
 * title page has check boxes that can be combined, while the ad page has radio buttons for one
 * mode at a time; the packing list and service pages are used as AdBatchEditPage and share its
 * modes. Tests normally choose an option, type into the edits it enables, and then read the
 * enabled edits, the refusal and the modified value. Where an edit of an inactive mode must hold
 * text, it is filled with setText, because a disabled edit ignores keys.
 */
#include "WarePlugin/BatchEditerUi/AdBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/PackListingBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/ServiceBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/TitleBatchEditPage.h"
#include "support/NamedChild.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::ClickOnLeft;
using Zentrova::test::NamedChild;

namespace {

QLineEdit *Edit(const QWidget &page, const char *name)
{
    return NamedChild<QLineEdit>(page, name);
}

QStringList EnabledEdits(const QWidget &page)
{
    QStringList names;
    for (const QLineEdit *edit : page.findChildren<QLineEdit *>()) {
        if (edit->isEnabled())
            names << edit->objectName();
    }
    // Sorting makes the result independent of the order in which the page creates its edits, so
    // expected lists have to be alphabetical: NewKeyEdit before SrcKeyEdit.
    names.sort();
    return names;
}

// A link to a host the pages refuse. Its address is not in quotes, and the link check must still
// recognise it.
const QString kForeignLink = QStringLiteral("<a href=http://other.com>x</a>");

} // namespace

class tst_TextBatchEditPages : public QObject
{
    Q_OBJECT

private slots:
    void titleOptionsEnableTheirInputs();
    void typingReportsTrueThroughTheArgumentlessSignal();
    void titleValueComesFromTheCheckedOptions();
    void disabledTitlePageTakesNoInput();
    void failedCheckLeavesTheInputAsItWas();
    void adPageStartsWithNewContent();
    void adModesEnableTheirInputs();
    void disabledAdPageComesBackInItsMode();
    void adPageRefusesLinksOfInactiveModes();
    void longTextPagesTakeUpToAHundredCharacters_data();
    void longTextPagesTakeUpToAHundredCharacters();
    void longTextPagesCheckLinks();
};

void tst_TextBatchEditPages::titleOptionsEnableTheirInputs()
{
    TitleBatchEditPage page;
    page.show();
    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    QVERIFY(EnabledEdits(page).isEmpty());
    for (const char *name : {"PrefixEdit", "SuffixEdit", "SrcKeyEdit", "NewKeyEdit"})
        QCOMPARE(Edit(page, name)->maxLength(), 45);

    ClickOnLeft(NamedChild<QCheckBox>(page, "KeyCheckBox"));
    QCOMPARE(EnabledEdits(page), QStringList({"NewKeyEdit", "SrcKeyEdit"}));
    ClickOnLeft(NamedChild<QCheckBox>(page, "PrefixCheckBox"));
    // Prefix is checked before the keyword option is unchecked, so one option remains active and
    // the third report is still true. Only the fourth click, which clears the last option, reports
    // false.
    ClickOnLeft(NamedChild<QCheckBox>(page, "KeyCheckBox"));
    QCOMPARE(EnabledEdits(page), QStringList({"PrefixEdit"}));
    ClickOnLeft(NamedChild<QCheckBox>(page, "PrefixCheckBox"));

    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(2).at(0).toBool(), true);
    QCOMPARE(changed.at(3).at(0).toBool(), false);
}

void tst_TextBatchEditPages::typingReportsTrueThroughTheArgumentlessSignal()
{
    TitleBatchEditPage page;
    page.show();
    // On, off, on: the option ends up checked after a false has been reported in between. The spy
    // is created afterwards and sees only the key press.
    ClickOnLeft(NamedChild<QCheckBox>(page, "SuffixCheckBox"));
    ClickOnLeft(NamedChild<QCheckBox>(page, "SuffixCheckBox"));
    ClickOnLeft(NamedChild<QCheckBox>(page, "SuffixCheckBox"));
    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    QTest::keyClicks(Edit(page, "SuffixEdit"), "x");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
}

void tst_TextBatchEditPages::titleValueComesFromTheCheckedOptions()
{
    TitleBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QCheckBox>(page, "PrefixCheckBox"));
    ClickOnLeft(NamedChild<QCheckBox>(page, "KeyCheckBox"));
    QTest::keyClicks(Edit(page, "PrefixEdit"), "AB");
    QTest::keyClicks(Edit(page, "SrcKeyEdit"), "A");
    QTest::keyClicks(Edit(page, "NewKeyEdit"), "C");
    // The prefix goes on first and the replacement runs over the result: "xA" becomes "ABxA", then
    // each A turns into C, giving "CBxC". Replacing first would have given "ABxC".
    QCOMPARE(page.GetModifiedValue(QStringLiteral("xA")).toString(), QStringLiteral("CBxC"));

    // Unchecked options keep their text but do not apply it.
    ClickOnLeft(NamedChild<QCheckBox>(page, "KeyCheckBox"));
    QCOMPARE(Edit(page, "SrcKeyEdit")->text(), QStringLiteral("A"));
    QCOMPARE(page.GetModifiedValue(QStringLiteral("xA")).toString(), QStringLiteral("ABxA"));
}

void tst_TextBatchEditPages::disabledTitlePageTakesNoInput()
{
    TitleBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QCheckBox>(page, "SuffixCheckBox"));
    QTest::keyClicks(Edit(page, "SuffixEdit"), "s");

    page.SetPageEnabled(false);
    QVERIFY(EnabledEdits(page).isEmpty());
    // Neither the click nor the key may get through; the box stays unchecked and the suffix stays
    // "s".
    ClickOnLeft(NamedChild<QCheckBox>(page, "PrefixCheckBox"));
    QTest::keyClicks(Edit(page, "SuffixEdit"), "t");
    QVERIFY(!NamedChild<QCheckBox>(page, "PrefixCheckBox")->isChecked());
    QCOMPARE(Edit(page, "SuffixEdit")->text(), QStringLiteral("s"));

    page.SetPageEnabled(true);
    // Enabling brings back only the edit whose option is still checked, while the check boxes all
    // return.
    QCOMPARE(EnabledEdits(page), QStringList({"SuffixEdit"}));
    for (const char *name : {"PrefixCheckBox", "SuffixCheckBox", "KeyCheckBox"})
        QVERIFY(NamedChild<QCheckBox>(page, name)->isEnabled());
}

void tst_TextBatchEditPages::failedCheckLeavesTheInputAsItWas()
{
    TitleBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QCheckBox>(page, "KeyCheckBox"));
    // A blank keyword counts as missing on the title page. The ad page, tested below, accepts one.
    QTest::keyClicks(Edit(page, "SrcKeyEdit"), " ");
    QTest::keyClicks(Edit(page, "NewKeyEdit"), "n");

    page.SetPageEnabled(false);
    QString errorMsg;
    // The check runs while the page is disabled and must still refuse. It may not trim the blank,
    // clear an edit or alter the option, as the comparisons after it show.
    QVERIFY(!page.CheckInput(errorMsg));
    page.SetPageEnabled(true);

    QCOMPARE(errorMsg, QStringLiteral("提示：请输入关键字！"));
    QCOMPARE(Edit(page, "SrcKeyEdit")->text(), QStringLiteral(" "));
    QCOMPARE(Edit(page, "NewKeyEdit")->text(), QStringLiteral("n"));
    QVERIFY(NamedChild<QCheckBox>(page, "KeyCheckBox")->isChecked());
    QCOMPARE(EnabledEdits(page), QStringList({"NewKeyEdit", "SrcKeyEdit"}));
}

void tst_TextBatchEditPages::adPageStartsWithNewContent()
{
    AdBatchEditPage page;
    QCOMPARE(NamedChild<QGroupBox>(page, "m_pGroupBox")->title(), QStringLiteral("将选中商品的广告语设置为："));
    QVERIFY(NamedChild<QRadioButton>(page, "m_pNewRadioBtn")->isChecked());
    QCOMPARE(EnabledEdits(page), QStringList({"NewAdEdit"}));
    // The label belongs to the replace mode and is enabled together with that mode's edits.
    QVERIFY(!NamedChild<QLabel>(page, "ReplaceLabel")->isEnabled());
    for (const QLineEdit *edit : page.findChildren<QLineEdit *>())
        QCOMPARE(edit->maxLength(), 45);
}

void tst_TextBatchEditPages::adModesEnableTheirInputs()
{
    AdBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QRadioButton>(page, "m_pDecorateRadioBtn"));
    QCOMPARE(EnabledEdits(page), QStringList({"PrefixEdit", "SuffixEdit"}));
    QTest::keyClicks(Edit(page, "PrefixEdit"), " a");
    // The leading blank of the prefix is kept: " a" before "b" gives " ab".
    QCOMPARE(page.GetModifiedValue(QStringLiteral("b")).toString(), QStringLiteral(" ab"));

    ClickOnLeft(NamedChild<QRadioButton>(page, "m_pReplaceRadioBtn"));
    QCOMPARE(EnabledEdits(page), QStringList({"NewKeyEdit", "SrcKeyEdit"}));
    QVERIFY(NamedChild<QLabel>(page, "ReplaceLabel")->isEnabled());
    // A single blank is a valid keyword here. With an empty replacement it deletes blanks, so "a
    // b" becomes "ab".
    QTest::keyClicks(Edit(page, "SrcKeyEdit"), " ");
    QString errorMsg;
    QVERIFY(page.CheckInput(errorMsg));
    QCOMPARE(page.GetModifiedValue(QStringLiteral("a b")).toString(), QStringLiteral("ab"));

    ClickOnLeft(NamedChild<QRadioButton>(page, "m_pNewRadioBtn"));
    QCOMPARE(EnabledEdits(page), QStringList({"NewAdEdit"}));
    // New content made only of blanks gives an empty ad, neither the three blanks nor the old
    // text.
    QTest::keyClicks(Edit(page, "NewAdEdit"), "   ");
    QCOMPARE(page.GetModifiedValue(QStringLiteral("old")).toString(), QString());
}

void tst_TextBatchEditPages::disabledAdPageComesBackInItsMode()
{
    AdBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QRadioButton>(page, "m_pReplaceRadioBtn"));
    page.SetPageEnabled(false);
    QVERIFY(EnabledEdits(page).isEmpty());
    // The click and the key must both be ignored, so the page is still in replace mode with an
    // empty keyword when it is enabled again.
    ClickOnLeft(NamedChild<QRadioButton>(page, "m_pNewRadioBtn"));
    QTest::keyClicks(Edit(page, "SrcKeyEdit"), "k");
    QVERIFY(NamedChild<QRadioButton>(page, "m_pReplaceRadioBtn")->isChecked());
    QVERIFY(Edit(page, "SrcKeyEdit")->text().isEmpty());

    page.SetPageEnabled(true);
    QCOMPARE(EnabledEdits(page), QStringList({"NewKeyEdit", "SrcKeyEdit"}));
    QVERIFY(NamedChild<QRadioButton>(page, "m_pNewRadioBtn")->isEnabled());
}

void tst_TextBatchEditPages::adPageRefusesLinksOfInactiveModes()
{
    AdBatchEditPage page;
    page.show();
    // The suffix belongs to a mode that is not chosen, and the new ad itself has no link.
    // CheckInput refuses all the same, so the link check covers inactive edits too.
    Edit(page, "SuffixEdit")->setText(kForeignLink);
    QTest::keyClicks(Edit(page, "NewAdEdit"), "free");
    QString errorMsg;
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：包含非岚港链接！"));

    Edit(page, "SuffixEdit")->setText(QStringLiteral("<a href=\"http://item.zentrova.com/9.html\">x</a>"));
    // Cleared so that the last line proves an accepted check writes no message; otherwise the
    // earlier refusal would still be there.
    errorMsg.clear();
    QVERIFY(page.CheckInput(errorMsg));
    QVERIFY(errorMsg.isEmpty());
}

void tst_TextBatchEditPages::longTextPagesTakeUpToAHundredCharacters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");

    QTest::newRow("packing list") << "pack" << "将选中商品的包装清单设置为：";
    QTest::newRow("after-sales service") << "service" << "将选中商品的售后服务设置为：";
}

void tst_TextBatchEditPages::longTextPagesTakeUpToAHundredCharacters()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);

    // The cast gives both branches of the conditional a common type, since the two page classes do
    // not convert to each other. The scoped pointer deletes through the base, which works because
    // QObject's destructor is virtual.
    QScopedPointer<AdBatchEditPage> page(kind == "pack" ? static_cast<AdBatchEditPage *>(new PackListingBatchEditPage)
                                                        : new ServiceBatchEditPage);
    page->show();
    QCOMPARE(NamedChild<QGroupBox>(*page, "m_pGroupBox")->title(), title);
    for (const QLineEdit *edit : page->findChildren<QLineEdit *>())
        QCOMPARE(edit->maxLength(), 100);

    ClickOnLeft(NamedChild<QRadioButton>(*page, "m_pDecorateRadioBtn"));
    // The limit covers the whole result: 3 + 97 = 100 characters just fit. With "abcd" it would be
    // 101, and the old text comes back unchanged instead of being cut.
    Edit(*page, "SuffixEdit")->setText(QString(97, QLatin1Char('s')));
    QCOMPARE(page->GetModifiedValue(QStringLiteral("abc")).toString().length(), 100);
    QCOMPARE(page->GetModifiedValue(QStringLiteral("abcd")).toString(), QStringLiteral("abcd"));
}

void tst_TextBatchEditPages::longTextPagesCheckLinks()
{
    PackListingBatchEditPage pack;
    ServiceBatchEditPage service;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (AdBatchEditPage *page : {static_cast<AdBatchEditPage *>(&pack), static_cast<AdBatchEditPage *>(&service)}) {
        // This edit belongs to the replace mode, which the test does not choose, so the check
        // across modes holds for these pages as well.
        Edit(*page, "NewKeyEdit")->setText(kForeignLink);
        QString errorMsg;
        QVERIFY(!page->CheckInput(errorMsg));
        QCOMPARE(errorMsg, QStringLiteral("提示：包含非岚港链接！"));
    }
}

QTEST_MAIN(tst_TextBatchEditPages)
#include "tst_TextBatchEditPages.moc"
