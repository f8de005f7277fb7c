/*
 * Feeds category replies, built as bytes, to a reader and checks what comes out. A reply is a
 * version, a newline and then records parted by tabs; the pieces of a record are parted by
 * carriage returns, and each is a JSON object with one key. ReadHead() comes first and gives
 * version and record count. ReadRecord() then takes one record per call and asks a callback for
 * the values of brand attributes.
 */
#include "WarePlugin/Database/CategoryValueRows.h"
#include "WarePlugin/download/CategoryReplyReader.h"

#include <QtTest>

using Zentrova::ware::CategoryReplyReader;
using Zentrova::ware::database::CategoryValueRows;

namespace {

QByteArray Piece(const char *key, const QByteArray &json)
{
    return "{\"" + QByteArray(key) + "\":" + json + "}";
}

QVariant Value(qint64 aid, qint64 vid)
{
    return QVariantMap{{QStringLiteral("aid"), aid}, {QStringLiteral("vid"), vid}};
}

} // namespace

class tst_CategoryReplyReader : public QObject
{
    Q_OBJECT

private slots:
    void replyReads_data();
    void replyReads();
    void brandValuesStandWhereTheirAttributeStands();
    void refusedBrandValuesEndTheRecordWithoutText();
};

void tst_CategoryReplyReader::replyReads_data()
{
    const QByteArray category = Piece("category", R"({"id":3})");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("version");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("error");
    QTest::newRow("version alone") << QByteArray("123") << qint64(123) << 0 << 0 << QString();
    QTest::newRow("two records, trailing tab")
        << "7\n" + category + '\t' + category + '\t' << qint64(7) << 2 << 2 << QString();
    QTest::newRow("three parts") << "1\n" + category + '\n' + category << qint64(0) << 0 << 0
                                 << QStringLiteral("类目数据解析错误");
    QTest::newRow("nothing after the version")
        << QByteArray("9\n") << qint64(0) << 0 << 0 << QStringLiteral("类目数据返回为空");
    // The tab makes two records: the first has one piece and reads, the second has five repeats
    // plus one, six pieces, and fails. Hence 2 records but 1 read.
    QTest::newRow("six pieces") << "2\n" + category + '\t' + (category + '\r').repeated(5) + category << qint64(2) << 2
                                << 1 << QStringLiteral("类目数据解析错误");
    // Two carriage returns in a row leave an empty piece between them, so the one record there is
    // fails and 0 are read.
    QTest::newRow("empty piece") << "2\n" + category + "\r\r" + category << qint64(2) << 1 << 0
                                 << QStringLiteral("返回信息为空");
    QTest::newRow("piece no object") << "2\n" + category + "\r[1]" << qint64(2) << 1 << 0
                                     << QStringLiteral("返回json解析出错");
}

// Records are read up to the first that does not read; it says why.
void tst_CategoryReplyReader::replyReads()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, version);
    QFETCH(int, records);
    QFETCH(int, read);
    QFETCH(QString, error);
    CategoryReplyReader reader(reply);
    const bool head = reader.ReadHead();
    // The head is good with records to read or with a version alone. A row with 0 records and an
    // error text expects false, and its version 0 is then not compared.
    QCOMPARE(head, records > 0 || error.isEmpty());
    QCOMPARE(reader.RecordCount(), records);
    if (head)
        QCOMPARE(reader.Version(), version);
    CategoryReplyReader::Record record;
    int done = 0;
    // These rows hold no attributes, so no callback is needed.
    while (done < reader.RecordCount() && reader.ReadRecord(record, nullptr)) {
        QCOMPARE(record.category->GetId(), qint64(3));
        ++done;
    }
    QCOMPARE(done, read);
    QCOMPARE(reader.ErrorText(), error);
}

// The values of a brand attribute go where the attribute stands among the
// record's value lists.
void tst_CategoryReplyReader::brandValuesStandWhereTheirAttributeStands()
{
    // Aid 2 carries the brand pairs and aid 4 has no features, so the callback is asked for 2
    // alone. Its values 20 and 21 must land between 10, read before the attributes, and 30, read
    // after them.
    const QByteArray reply = "5\n" + Piece("att_values", R"([{"aid":1,"vid":10}])") + '\r'
                             + Piece("attributes", R"([{"aid":2,"features":"erpAttType:KZSX;brand:1;"},{"aid":4}])")
                             + '\r' + Piece("vender_att_values", R"([{"aid":1,"vid":30}])");
    CategoryReplyReader reader(reply);
    QVERIFY(reader.ReadHead());
    QList<qint64> asked;
    CategoryReplyReader::Record record;
    QVERIFY(reader.ReadRecord(record, [&asked](qint64 aid, QList<QVariant> &values) {
        asked << aid;
        values = {Value(aid, 20), Value(aid, 21)};
        return true;
    }));
    QCOMPARE(asked, QList<qint64>{2});
    QCOMPARE(record.attributes.size(), 2);
    QVector<QVariant> expected;
    CategoryValueRows rows;
    for (const QVariant &value : {Value(1, 10), Value(2, 20), Value(2, 21), Value(1, 30)})
        rows.Append(value, expected);
    QCOMPARE(record.values, expected);
}

void tst_CategoryReplyReader::refusedBrandValuesEndTheRecordWithoutText()
{
    // The groups piece follows the refused attribute, so groups staying empty shows that reading
    // stopped there. The empty error text tells a refusal by the callback from a reply that could
    // not be read.
    const QByteArray reply = "5\n" + Piece("attributes", R"([{"aid":2,"features":"erpAttType:KZSX;brand:1;"}])") + '\r'
                             + Piece("groups", "[{}]");
    CategoryReplyReader reader(reply);
    QVERIFY(reader.ReadHead());
    CategoryReplyReader::Record record;
    QVERIFY(!reader.ReadRecord(record, [](qint64, QList<QVariant> &) { return false; }));
    QVERIFY(reader.ErrorText().isEmpty());
    QVERIFY(record.groups.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CategoryReplyReader)
#include "tst_CategoryReplyReader.moc"
