/*
 * Exercises the text rules for titles and ad words: what an edit produces and which inputs are
 * refused with which message. The title options are switched on one by one and applied in a fixed
 * order, while ad words follow a single active mode. Both keep the old text when the new one would
 * be too long. Checking ad words also includes a link check against the marketplace domain.
 */
#include "WarePlugin/BatchEditer/AdEditRule.h"
#include "WarePlugin/BatchEditer/TitleEditRule.h"

#include <QtTest>

Q_DECLARE_METATYPE(Zentrova::ware::TitleEditInput)
Q_DECLARE_METATYPE(Zentrova::ware::AdEditInput)

using namespace Zentrova::ware;

namespace {

const QString kDomain = QStringLiteral("zentrova.com");

// A null string leaves an option off, while an empty one switches it on with nothing typed. newKey
// has no switch of its own and counts only together with key.
TitleEditInput TitleInput(const QString &prefix, const QString &suffix, const QString &key, const QString &newKey)
{
    TitleEditInput input;
    input.prefixOn = !prefix.isNull();
    input.prefix = prefix;
    input.suffixOn = !suffix.isNull();
    input.suffix = suffix;
    input.keyOn = !key.isNull();
    input.key = key;
    input.newKey = newKey;
    return input;
}

AdEditInput AdInput(AdEditInput::Mode mode)
{
    AdEditInput input;
    input.mode = mode;
    return input;
}

} // namespace

class tst_TextEditRules : public QObject
{
    Q_OBJECT

private slots:
    void titleAppliesItsOptionsInTurn_data();
    void titleAppliesItsOptionsInTurn();
    void titleRefusesEmptyOptions_data();
    void titleRefusesEmptyOptions();
    void adWordsFollowTheActiveMode_data();
    void adWordsFollowTheActiveMode();
    void longerTextKeepsTheOldOne_data();
    void longerTextKeepsTheOldOne();
    void adWordsRefuseMissingInput_data();
    void adWordsRefuseMissingInput();
};

void tst_TextEditRules::titleAppliesItsOptionsInTurn_data()
{
    QTest::addColumn<TitleEditInput>("input");
    QTest::addColumn<QString>("oldTitle");
    QTest::addColumn<QString>("newTitle");

    // Stays null on purpose, because TitleInput reads null as an option that is off; "" would
    // switch it on.
    const QString none;
    const QString forty(40, QLatin1Char('t'));
    QTest::newRow("prefix and suffix trimmed") << TitleInput("  new ", " x", none, none) << "abc" << "newabcx";
    // 6 + 40 is 46 characters, one over the limit, so the whole edit is dropped instead of cut.
    // With five characters the next row reaches exactly 45 and is used.
    QTest::newRow("six more than 45 keeps the old") << TitleInput("123456", none, none, none) << forty << forty;
    QTest::newRow("exactly 45 is used") << TitleInput("12345", none, none, none) << forty << "12345" + forty;
    // The prefix first gives ABxA, then A is replaced by C throughout, which gives CBxC. The
    // replacement therefore also reaches text that the same edit has just added.
    QTest::newRow("key replaced after prefix and suffix") << TitleInput("AB", none, "A", "C") << "xA" << "CBxC";
    QTest::newRow("key replaced case-sensitively") << TitleInput(none, none, "a", "b") << "aA" << "bA";
    // The key is trimmed before the search; with its blanks it would not be found in this title.
    QTest::newRow("empty replacement deletes the key") << TitleInput(none, none, " 旧 ", "") << "新旧款" << "新款";
    QTest::newRow("no option keeps the title") << TitleInput(none, none, none, none) << "abc" << "abc";
}

void tst_TextEditRules::titleAppliesItsOptionsInTurn()
{
    QFETCH(TitleEditInput, input);
    QFETCH(QString, oldTitle);
    QFETCH(QString, newTitle);

    QCOMPARE(TitleEditRule::Apply(input, oldTitle), newTitle);
}

void tst_TextEditRules::titleRefusesEmptyOptions_data()
{
    QTest::addColumn<TitleEditInput>("input");
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("blank prefix") << TitleInput("  ", "x", none, none) << "提示：请输入前缀！";
    QTest::newRow("empty suffix") << TitleInput("x", "", none, none) << "提示：请输入后缀！";
    // A title key is trimmed, so a single space counts as empty. For ad words the same key is
    // valid.
    QTest::newRow("one-space key") << TitleInput(none, none, " ", "x") << "提示：请输入关键字！";
    // Only the key is required, because an empty replacement is the way to delete it.
    QTest::newRow("empty replacement") << TitleInput(none, none, "k", "") << "";
    QTest::newRow("unchecked empty options") << TitleEditInput() << "";
}

void tst_TextEditRules::titleRefusesEmptyOptions()
{
    QFETCH(TitleEditInput, input);
    QFETCH(QString, message);

    QString errorMsg;
    QCOMPARE(TitleEditRule::Check(input, errorMsg), message.isEmpty());
    QCOMPARE(errorMsg, message);
}

void tst_TextEditRules::adWordsFollowTheActiveMode_data()
{
    QTest::addColumn<AdEditInput>("input");
    QTest::addColumn<QString>("oldWords");
    QTest::addColumn<QString>("newWords");

    AdEditInput decorate = AdInput(AdEditInput::Decorate);
    // Unlike a title prefix, this one keeps its leading space.
    decorate.prefix = " a";
    // Filled in for a mode that is not active, so it must not show up in the result.
    decorate.newContent = "unused";
    QTest::newRow("decorate keeps spaces") << decorate << "b" << " ab";
    AdEditInput blankContent = AdInput(AdEditInput::NewContent);
    // Blank content is trimmed to nothing and clears the old words; it does not mean that they are
    // kept.
    blankContent.newContent = "   ";
    QTest::newRow("blank new content clears") << blankContent << "old" << "";
    AdEditInput content = AdInput(AdEditInput::NewContent);
    content.newContent = " 包邮 ";
    content.prefix = "unused";
    QTest::newRow("new content trimmed") << content << "old" << "包邮";
    AdEditInput space = AdInput(AdEditInput::Replace);
    space.key = " ";
    space.newKey = "_";
    QTest::newRow("one-space key") << space << "a b c" << "a_b_c";
    QTest::newRow("no mode keeps the words") << AdInput(AdEditInput::NoMode) << "old" << "old";
}

void tst_TextEditRules::adWordsFollowTheActiveMode()
{
    QFETCH(AdEditInput, input);
    QFETCH(QString, oldWords);
    QFETCH(QString, newWords);

    QCOMPARE(AdEditRule(45, kDomain).Apply(input, oldWords), newWords);
}

void tst_TextEditRules::longerTextKeepsTheOldOne_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("used");

    QTest::newRow("45 of 45") << 45 << 45 << true;
    QTest::newRow("46 of 45") << 45 << 46 << false;
    QTest::newRow("100 of 100") << 100 << 100 << true;
    QTest::newRow("101 of 100") << 100 << 101 << false;
}

void tst_TextEditRules::longerTextKeepsTheOldOne()
{
    QFETCH(int, limit);
    QFETCH(int, length);
    QFETCH(bool, used);

    AdEditInput input = AdInput(AdEditInput::Decorate);
    // The old words take three characters, so the suffix fills up the rest: for a length of 46 it
    // has 43, and the result is one over a limit of 45.
    input.suffix = QString(length - 3, QLatin1Char('s'));
    const QString result = AdEditRule(limit, kDomain).Apply(input, "old");
    QCOMPARE(result, used ? "old" + input.suffix : QStringLiteral("old"));
}

void tst_TextEditRules::adWordsRefuseMissingInput_data()
{
    QTest::addColumn<AdEditInput>("input");
    QTest::addColumn<QString>("message");

    const QString foreign = QStringLiteral("<a href=\"http://other.com\">x</a>");
    const QString own = QStringLiteral("<a href=\"http://item.zentrova.com/1.html\">x</a>");
    AdEditInput blank = AdInput(AdEditInput::Decorate);
    // A single space does not count as a prefix here, even though Apply would keep it as part of
    // one.
    blank.prefix = " ";
    QTest::newRow("decorate without prefix or suffix") << blank << "提示：请输入前缀或者后缀！";
    QTest::newRow("replace without key") << AdInput(AdEditInput::Replace) << "提示：请输入关键字！";
    AdEditInput space = AdInput(AdEditInput::Replace);
    space.key = " ";
    QTest::newRow("one-space key") << space << "";
    AdEditInput content = AdInput(AdEditInput::NewContent);
    content.newContent = own;
    QTest::newRow("marketplace link") << content << "";
    content.newContent = foreign;
    QTest::newRow("link in the new content") << content << "提示：包含非岚港链接！";
    AdEditInput inactive = AdInput(AdEditInput::NewContent);
    // Links are checked in the fields of inactive modes too, so a foreign one blocks the edit even
    // though this suffix would not be applied.
    inactive.suffix = foreign;
    QTest::newRow("link in an inactive mode's field") << inactive << "提示：包含非岚港链接！";
    AdEditInput replacement = AdInput(AdEditInput::Replace);
    replacement.key = "k";
    replacement.newKey = foreign;
    QTest::newRow("link in the replacement") << replacement << "提示：包含非岚港链接！";
    AdEditInput searchKey = AdInput(AdEditInput::Replace);
    // The key is only searched for and not written into the words, so a foreign link is allowed
    // here. That makes it possible to replace or delete such links.
    searchKey.key = foreign;
    QTest::newRow("search key is not checked") << searchKey << "";
}

void tst_TextEditRules::adWordsRefuseMissingInput()
{
    QFETCH(AdEditInput, input);
    QFETCH(QString, message);

    QString errorMsg;
    QCOMPARE(AdEditRule(45, kDomain).Check(input, errorMsg), message.isEmpty());
    QCOMPARE(errorMsg, message);
}

QTEST_GUILESS_MAIN(tst_TextEditRules)
#include "tst_TextEditRules.moc"
