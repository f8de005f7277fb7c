/*
 * Checks that WebAddressFromInput gives the same address as QUrl::fromUserInput for complete,
 * partial, local and invalid inputs. The expected value is computed from Qt for each row, so the
 * rows list no results, and an input that Qt finds invalid must be just as invalid here.
 */
#include "common/network/http/WebAddress.h"

#include <QtTest>

using Zentrova::network::http::WebAddressFromInput;

class tst_WebAddress : public QObject
{
    Q_OBJECT

private slots:
    void inputIsReadAsFromUserInputReadsIt_data();
    void inputIsReadAsFromUserInputReadsIt();
};

void tst_WebAddress::inputIsReadAsFromUserInputReadsIt_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("form endpoint") << "http://127.0.0.1:8080/router/json";
    QTest::newRow("query and fragment") << "https://api.example/p?a=1&b=%E4%B8%AD+x#top";
    QTest::newRow("spaces around") << "  http://h.example/p  ";
    QTest::newRow("upper-case scheme") << "HTTPS://H.Example/P";
    QTest::newRow("user info") << "http://u:p@h.example:81/";
    QTest::newRow("IPv6 host") << "http://[::1]:8080/x";
    QTest::newRow("unencoded characters") << "http://h.example/a b?q=中文|x";
    QTest::newRow("invalid port") << "http://h.example:99999/";
    QTest::newRow("no host") << "http:///path";
    QTest::newRow("no scheme") << "h.example/p?x=1";
    QTest::newRow("host and port") << "localhost:8080/p";
    QTest::newRow("local file") << "/tmp/a.json";
    QTest::newRow("ftp host") << "ftp.example/pub";
    QTest::newRow("empty") << "";
}

void tst_WebAddress::inputIsReadAsFromUserInputReadsIt()
{
    QFETCH(QString, input);
    // Taken from Qt directly, so the function under test is never compared with itself.
    const QUrl expected = QUrl::fromUserInput(input);
    // Read once, again at once (kept), and again after another address.
    QList<QUrl> reads{WebAddressFromInput(input), WebAddressFromInput(input)};
    // Puts a different address between two reads of the same input. A kept result that ignored its
    // input would now return the wrong address.
    WebAddressFromInput(QStringLiteral("http://other.example/x?t=1"));
    reads.append(WebAddressFromInput(input));
    for (const QUrl &url : qAsConst(reads)) {
        QCOMPARE(url, expected);
        // Also compares the encoded text, the form in which an address is sent.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected.toString(QUrl::FullyEncoded));
    }
}

QTEST_GUILESS_MAIN(tst_WebAddress)
#include "tst_WebAddress.moc"
