/*
 * Pins down what the JSON parser accepts, which Qt types it produces and how it reports errors,
 * including where it is looser than the JSON standard. Accepted texts run through both Parse(),
 * which fills a QVariant, and ParseValue(), whose Value is walked in place; Render() turns either
 * result into one comparable text. Rejected texts are checked for description, remaining text and
 * line number. The other tests cover exact fractions, very long names, empty input, changes to the
 * caller's bytes and what a parser object keeps between calls.
 */
#include "common/utils/QxJsonParser.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

using Zentrova::utils::QxJsonParser;

namespace {

// A typed text form of a parse result, so that rows can state exactly which
// Qt types came out (a boolean must be a qlonglong, a price a double).
QString Render(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    case QMetaType::LongLong:
        return QStringLiteral("L:") + QString::number(v.toLongLong());
    case QMetaType::Double:
        // Uses the fewest digits that read back as the same double, so 0.1 gives "D:0.1". A whole
        // double such as 5 gives "D:5", and only the prefix tells it from the integer "L:5".
        return QStringLiteral("D:") + QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QString:
        return QStringLiteral("S:") + v.toString();
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : v.toList())
            items << Render(item);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList members;
        const QVariantMap map = v.toMap();
        // QVariantMap is sorted by key, so the text does not depend on the order in the JSON:
        // {"b":1,"a":"x"} becomes {a:S:x,b:L:1}.
        for (auto it = map.begin(); it != map.end(); ++it)
            members << it.key() + QLatin1Char(':') + Render(it.value());
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    default:
        // An unexpected type shows up by name in the failed comparison.
        return QStringLiteral("?") + QLatin1String(v.typeName());
    }
}

// Nested(2) gives "[[]]". Render() writes empty nested arrays in the same way, so the text also
// serves as its own expected result.
QByteArray Nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

class tst_QxJsonParser : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void valuesReadInPlace();
    void rejects_data();
    void rejects();
    void fractionsMatchStrtod_data();
    void fractionsMatchStrtod();
    void longNamesKeepTheirLength_data();
    void longNamesKeepTheirLength();
    void emptyTextKeepsResult();
    void unescapesInsideCallersCopy();
    void successKeepsLastError();
};

void tst_QxJsonParser::parses_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("expected");

    QTest::newRow("object") << QByteArray(R"({"a":1,"b":"x","c":[]})") << true << "{a:L:1,b:S:x,c:[]}";
    QTest::newRow("members without colons and commas")
        << QByteArray(R"({"a" 1 "b" "x" "c" []})") << true << "{a:L:1,b:S:x,c:[]}";
    QTest::newRow("elements without commas") << QByteArray("[1 2]") << true << "[L:1,L:2]";
    QTest::newRow("elements with commas") << QByteArray("[1,2]") << true << "[L:1,L:2]";
    QTest::newRow("white space between tokens")
        << QByteArray("{ \"a\" :\r\n\t[ 1 , 2 ] }\n") << true << "{a:[L:1,L:2]}";
    // A value without a name is stored under the empty key, which sorts before "abc".
    QTest::newRow("value without a name after a member")
        << QByteArray(R"({"abc":1,2})") << true << "{:L:2,abc:L:1}";
    QTest::newRow("later duplicate wins") << QByteArray(R"({"a":1,"a":"two"})") << true << "{a:S:two}";
    // The records repeat the names in the same order, swap them, drop one and nest a record with
    // the same names. Values must follow the name, not the position a name had in an earlier
    // record.
    QTest::newRow("records of one shape")
        << QByteArray(R"([{"b":1,"a":"x"},{"b":2,"a":"y"},{"a":3,"b":4},{"b":5},{"b":6,"a":[{"b":7,"a":8}]}])") << true
        << "[{a:S:x,b:L:1},{a:S:y,b:L:2},{a:L:3,b:L:4},{b:L:5},{a:[{a:L:8,b:L:7}],b:L:6}]";
    // The first two records have two members but one distinct name, so each keeps a single entry
    // with the later value; the third has two names again.
    QTest::newRow("records with a repeated name")
        << QByteArray(R"([{"a":1,"a":2},{"a":3,"a":4},{"b":0,"a":5}])") << true << "[{a:L:2},{a:L:4},{a:L:5,b:L:0}]";
    QTest::newRow("nested") << QByteArray(R"({"list":[{"id":7,"v":null}],"o":{}})") << true
                            << "{list:[{id:L:7,v:null}],o:{}}";
    // This and the next two rows fix lenient number reading: a minus without digits is 0, an
    // exponent without digits is ignored, and a keyword may be followed directly by a number.
    QTest::newRow("lone minus") << QByteArray("[-]") << true << "[L:0]";
    QTest::newRow("exponent without digits") << QByteArray("[1e]") << true << "[D:1]";
    QTest::newRow("keyword runs into number") << QByteArray("[true1]") << true << "[L:1,L:1]";
    QTest::newRow("booleans and null") << QByteArray("[true,false,null]") << true << "[L:1,L:0,null]";
    QTest::newRow("negative integer") << QByteArray("[-42]") << true << "[L:-42]";
    // Both ends of the qlonglong range; the values one step further out are in rejects_data().
    QTest::newRow("64-bit limits") << QByteArray("[9223372036854775807,-9223372036854775808]") << true
                                   << "[L:9223372036854775807,L:-9223372036854775808]";
    QTest::newRow("price 0.1") << QByteArray("[0.1]") << true << "[D:0.1]";
    QTest::newRow("price 12.34") << QByteArray(R"({"price":12.34})") << true << "{price:D:12.34}";
    QTest::newRow("exponents") << QByteArray("[-2.5e3,1E-2,5.]") << true << "[D:-2500,D:0.01,D:5]";
    QTest::newRow("simple escapes") << QByteArray(R"(["q\"b\\s\/\b\f\n\r\t"])") << true
                                    << QString::fromUtf8("[S:q\"b\\s/\b\f\n\r\t]");
    QTest::newRow("\\u00e9") << QByteArray(R"(["caf\u00e9"])") << true << QString::fromUtf8("[S:café]");
    QTest::newRow("\\u in upper case") << QByteArray(R"(["\u4EF7\u683c"])") << true << QString::fromUtf8("[S:价格]");
    QTest::newRow("surrogate pair") << QByteArray(R"(["\ud83d\ude00!"])") << true << QString::fromUtf8("[S:😀!]");
    QTest::newRow("\\u0000 ends the string") << QByteArray(R"(["ab\u0000cd"])") << true << "[S:ab]";
    QTest::newRow("chinese") << QByteArray(R"({"店铺":"橙岭旗舰店"})") << true << QString::fromUtf8("{店铺:S:橙岭旗舰店}");
    // The single byte E9 is not valid UTF-8; with utf8 set to false it is read as Latin-1 and
    // gives é.
    QTest::newRow("latin-1") << QByteArray("[\"caf\xe9\"]") << false << QString::fromUtf8("[S:café]");
    // The deepest nesting that is accepted; rejects_data() has 1025 levels.
    QTest::newRow("1024 levels") << Nested(1024) << true << QString::fromLatin1(Nested(1024));
}

void tst_QxJsonParser::parses()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, utf8);
    QFETCH(QString, expected);

    QxJsonParser parser;
    QVariant result;
    // Parse() can rewrite the bytes it is given, so it gets a copy and json stays intact for the
    // second parser.
    QByteArray copy = json;
    QVERIFY2(parser.Parse(copy, result, utf8), qPrintable(parser.GetErrorDesc()));
    QCOMPARE(Render(result), expected);

    // Read in place, the same text gives the same values.
    QxJsonParser inPlace;
    QxJsonParser::Value root;
    QVERIFY(inPlace.ParseValue(json, root, utf8));
    QCOMPARE(Render(root.ToVariant()), expected);
}

void tst_QxJsonParser::valuesReadInPlace()
{
    QxJsonParser parser;
    QxJsonParser::Value root;
    QByteArray json(R"({"a":1,"list":[{"id":7},"x",null],"a":"two"})");
    QVERIFY(parser.ParseValue(json, root, true));
    QVERIFY(root.IsObject());
    QCOMPARE(Render(root.Member("a").ToVariant()), QString("S:two"));
    // A failed lookup gives an invalid Value instead of an error, also when Member() is called on
    // an array, as in the next line. Calls can therefore be chained without a check after each
    // one.
    QVERIFY(!root.Member("missing").IsValid());
    QVERIFY(!root.Member("list").Member("id").IsValid());

    const QxJsonParser::Value list = root.Member("list");
    QVERIFY(list.IsArray());
    QStringList elements;
    // Next() gives an invalid Value after the last element. A JSON null must count as valid, or
    // the loop would stop before adding the third element.
    for (QxJsonParser::Value item = list.First(); item.IsValid(); item = item.Next())
        elements << Render(item.ToVariant());
    QCOMPARE(elements, QStringList({"{id:L:7}", "S:x", "null"}));
    QVERIFY(list.First().Member("id").IsValid());
    QVERIFY(!root.Member("a").First().IsValid());
    QVERIFY(!list.First().Member("id").First().IsValid());

    // Empty text succeeds but resets root, which still held the object from above. Parse()
    // differs: it leaves its result as it was, see emptyTextKeepsResult().
    QByteArray empty;
    QVERIFY(parser.ParseValue(empty, root, true));
    QVERIFY(!root.IsValid());
    QVERIFY(!root.ToVariant().isValid());
    QVERIFY(!root.First().IsValid());
}

void tst_QxJsonParser::rejects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");

    // Compared letter for letter with GetErrorDesc(), so the spelling here has to stay the same as
    // the parser's.
    const QString unexpected = QStringLiteral("Unexcepted character");
    const QString notClosed = QStringLiteral("Not all objects/arrays have been properly closed");
    const QString badInteger = QStringLiteral("Bad integer number");

    // White space is refused before the root, though parses_data() accepts a line feed after it.
    QTest::newRow("leading space") << QByteArray(" {}") << unexpected << " {}" << 1;
    QTest::newRow("leading line feed") << QByteArray("\n{}") << unexpected << "\n{}" << 1;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}") << unexpected << QString::fromUtf8("\xEF\xBB\xBF{}") << 1;
    QTest::newRow("top-level number") << QByteArray("1") << unexpected << "1" << 1;
    QTest::newRow("top-level string") << QByteArray("\"a\"") << unexpected << "\"a\"" << 1;
    QTest::newRow("top-level true") << QByteArray("true") << unexpected << "true" << 1;
    QTest::newRow("plus sign") << QByteArray("[+1]") << unexpected << "+1]" << 1;
    // A colon does not end a number, so the whole "1:2" is a bad integer and the error text starts
    // at its first digit. In the next row the space ends the number, and the colon itself is
    // reported.
    QTest::newRow("number runs up to a separator") << QByteArray("[1:2]") << badInteger << "1:2]" << 1;
    QTest::newRow("colon after array") << QByteArray("[1 :2]") << unexpected << ":2]" << 1;
    QTest::newRow("comma after root") << QByteArray("[],") << unexpected << "," << 1;
    // The reported text starts after the second opening brace, not at it.
    QTest::newRow("second root") << QByteArray("{}{}") << "Second root. Only one root allowed" << "}" << 1;
    QTest::newRow("mismatch") << QByteArray("[1}") << "Mismatch closing brace/bracket" << "}" << 1;
    QTest::newRow("unknown identifier") << QByteArray("[nul]") << "Unknown identifier" << "nul]" << 1;
    QTest::newRow("two points") << QByteArray("[1.2.3]") << "Bad float number" << "1.2.3]" << 1;
    QTest::newRow("letter in integer") << QByteArray("[12a]") << badInteger << "12a]" << 1;
    // One above the largest qlonglong, and the next row is one below the smallest.
    QTest::newRow("overflow") << QByteArray("[9223372036854775808]") << badInteger << "9223372036854775808]" << 1;
    QTest::newRow("negative overflow") << QByteArray("[-9223372036854775809]") << badInteger << "-9223372036854775809]" << 1;
    // This is 10 times 2^64, which wraps round to 0 in 64-bit arithmetic. Looking only at the
    // final sum would miss it, so overflow has to be noticed while the digits are read.
    QTest::newRow("far overflow") << QByteArray("[184467440737095516160]") << badInteger << "184467440737095516160]" << 1;
    QTest::newRow("unknown escape") << QByteArray(R"(["ab\x"])") << "Unrecognized escape sequence" << "ab\\x\"]" << 1;
    QTest::newRow("short \\u") << QByteArray(R"(["a\u12g4"])") << "Bad unicode codepoint" << "\\u12g4\"]" << 1;
    QTest::newRow("unclosed array") << QByteArray("[1") << notClosed << "" << 1;
    QTest::newRow("unclosed string") << QByteArray("[\"abc") << notClosed << "" << 1;
    QTest::newRow("error on line 4") << QByteArray("{\"a\"\n:\n[1,\n2}") << "Mismatch closing brace/bracket" << "}" << 4;
    QTest::newRow("line feeds inside a string count") << QByteArray("[\"a\nb\",\n x]") << unexpected << "x]" << 3;
    QTest::newRow("escaped line feeds do not") << QByteArray(R"(["a\nb\n", x])") << unexpected << "x]" << 1;
    QTest::newRow("escape error reports the string's line")
        << QByteArray("[\n\"a\nb\\q\"]") << "Unrecognized escape sequence" << "a\nb\\q\"]" << 2;
    QTest::newRow("too deep") << QByteArray(1025, '[') << "Nesting too deep" << "[" << 1;
}

void tst_QxJsonParser::rejects()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, desc);
    QFETCH(QString, text);
    QFETCH(int, line);

    QxJsonParser parser;
    // A recognisable value shows that a failed parse does not touch the caller's result.
    QVariant result(QStringLiteral("untouched"));
    QVERIFY(!parser.Parse(json, result, true));
    QCOMPARE(parser.GetErrorDesc(), desc);
    QCOMPARE(parser.GetErrorText(), text);
    QCOMPARE(parser.GetErrorLine(), line);
    QCOMPARE(result, QVariant(QStringLiteral("untouched")));
}

void tst_QxJsonParser::fractionsMatchStrtod_data()
{
    QTest::addColumn<QByteArray>("number");
    // Besides ordinary prices, the rows hold the largest double, 1e400 and 1e-400, which lie
    // outside the range of a double, and a number with more digits than a double can keep.
    for (const char *n : {"0.1", "0.3", "12.34", "19.99", "-0.7", "1234567.89", "3.141592653589793",
                          "0.000123", "99999999.99", "1e-5", "2.5E+10", "1.7976931348623157e308", "1e400",
                          "1e-400", "123456789012345678901234567890.5"})
        QTest::newRow(n) << QByteArray(n);
}

// Prices must read bit for bit as the C library reads them.
void tst_QxJsonParser::fractionsMatchStrtod()
{
    QFETCH(QByteArray, number);

    QxJsonParser parser;
    QVariant result;
    QByteArray json = "[" + number + "]";
    QVERIFY(parser.Parse(json, result, true));
    const double expected = std::strtod(number.constData(), nullptr);
    const double actual = result.toList().value(0).toDouble();
    // Compares the bytes because == would treat 0.0 and -0.0 as equal. The message prints 17
    // digits, enough to tell any two different doubles apart.
    QVERIFY2(std::memcmp(&actual, &expected, sizeof(double)) == 0,
             qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void tst_QxJsonParser::longNamesKeepTheirLength_data()
{
    QTest::addColumn<int>("length");
    // The lengths 16777214, 16777215 and 16777216 lie on both sides of the largest number that
    // fits in 24 bits, 16777215.
    for (const int length : {(1 << 24) - 2, (1 << 24) - 1, 1 << 24})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

// Names of 16 MB and more are measured when read instead of where parsed.
void tst_QxJsonParser::longNamesKeepTheirLength()
{
    QFETCH(int, length);

    QByteArray json = "{\"" + QByteArray(length, 'n') + "\":1,\"b\":2}";
    QxJsonParser parser;
    QVariant result;
    QVERIFY(parser.Parse(json, result, true));
    const QVariantMap map = result.toMap();
    // The long name of n's sorts after "b", so it is the last key. Finding "b" as well shows that
    // parsing went on correctly behind the long name.
    QCOMPARE(map.lastKey().size(), length);
    QCOMPARE(map.last(), QVariant(1LL));
    QCOMPARE(map.value("b"), QVariant(2LL));
}

void tst_QxJsonParser::emptyTextKeepsResult()
{
    QxJsonParser parser;
    QVariant result(42);
    QByteArray empty;
    QVERIFY(parser.Parse(empty, result, true));
    QCOMPARE(result, QVariant(42));
    QCOMPARE(parser.GetErrorLine(), 0);
}

// Strings are unescaped inside the byte array handed in; a copy that shared
// its data before the call keeps the original text.
void tst_QxJsonParser::unescapesInsideCallersCopy()
{
    const QByteArray original = R"(["a\u00e9b"])";
    // Shares its data with original until the parser writes to it, which must make json detach
    // first.
    QByteArray json = original;
    QxJsonParser parser;
    QVariant result;
    QVERIFY(parser.Parse(json, result, true));
    QCOMPARE(original, QByteArray(R"(["a\u00e9b"])"));
    QCOMPARE(QByteArray(json.constData() + 2), QByteArray("a\xC3\xA9" "b"));
}

void tst_QxJsonParser::successKeepsLastError()
{
    QxJsonParser parser;
    QVariant result;
    QByteArray first = "[1\n}";
    QVERIFY(!parser.Parse(first, result, true));
    QByteArray second = "[x]";
    QVERIFY(!parser.Parse(second, result, true));
    QByteArray good = "[1]";
    QVERIFY(parser.Parse(good, result, true));
    QCOMPARE(parser.GetErrorDesc(), QStringLiteral("Unexcepted character"));
    QCOMPARE(parser.GetErrorText(), QStringLiteral("x]"));
    QCOMPARE(parser.GetErrorLine(), 1);
    QCOMPARE(Render(result), QStringLiteral("[L:1]"));
}

QTEST_GUILESS_MAIN(tst_QxJsonParser)
#include "tst_QxJsonParser.moc"
