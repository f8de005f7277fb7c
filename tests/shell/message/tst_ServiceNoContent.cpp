/*
 * Checks how ServiceNoContent::Render turns a message's JSON array into HTML. Its return value
 * says whether the message gets an entry at all, and the text type picks the layout: 1 is text, 2
 * a link, 3 a list of articles.
 */
#include "shell/message/ServiceNoContent.h"

#include <QtTest>

using Zentrova::mainframe::ServiceNoContent;

class tst_ServiceNoContent : public QObject
{
    Q_OBJECT

private slots:
    void messagesWithoutEntry_data();
    void messagesWithoutEntry();
    void detailsByTextType_data();
    void detailsByTextType();
    void msgDataIsReadAsUtf8();
};

// Only an array with content makes an entry; an object or plain text does not.
void tst_ServiceNoContent::messagesWithoutEntry_data()
{
    QTest::addColumn<QString>("msgData");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("empty array") << "[]";
    QTest::newRow("no json") << "x[";
    QTest::newRow("object") << "{\"title\":\"t\"}";
    QTest::newRow("plain text") << "hello";
}

void tst_ServiceNoContent::messagesWithoutEntry()
{
    QFETCH(QString, msgData);
    QString html = "untouched";
    QVERIFY(!ServiceNoContent::Render(1, msgData, html));
}

void tst_ServiceNoContent::detailsByTextType_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<QString>("msgData");
    QTest::addColumn<QString>("html");
    QTest::newRow("text") << 1 << "[\"x\"]" << "<p>x</p>";
    // The first element alone is used, and its markup is kept.
    QTest::newRow("text stays rich") << 1 << "[\"<b>x</b>\",\"y\"]" << "<p><b>x</b></p>";
    QTest::newRow("link") << 2 << "[\"https://a/b\"]" << "<a href=\"https://a/b\">详细信息 ></a>";
    // Quotes and angle brackets are escaped, so the address cannot end the href attribute.
    QTest::newRow("quote in link") << 2 << "[\"https://a/\\\" onclick=\\\"x<b>\"]"
                                   << "<a href=\"https://a/&quot; onclick=&quot;x&lt;b&gt;\">详细信息 ></a>";
    QTest::newRow("article, keys in any order")
        << 3 << "[{\"digest\":\"d\",\"title\":\"t\"}]" << "<p>标　　 题：t</p><p>内容摘要：d</p>";
    // The 7 is no object and is skipped; the article after it is still rendered.
    QTest::newRow("articles with detail")
        << 3 << "[{\"title\":\"t\",\"detail\":\"https://a/\\\"><script>\"},7,{\"digest\":\"e\"}]"
        << "<p>标　　 题：t</p><a href=\"https://a/&quot;&gt;&lt;script&gt;\">详细信息 ></a><p>内容摘要：e</p>";
    QTest::newRow("numbers as text") << 3 << "[{\"title\":12}]" << "<p>标　　 题：12</p>";
    // An unknown type still makes an entry, with empty details.
    QTest::newRow("other type") << 9 << "[\"x\"]" << "";
}

void tst_ServiceNoContent::detailsByTextType()
{
    QFETCH(int, textType);
    QFETCH(QString, msgData);
    QFETCH(QString, html);
    // Filled beforehand, so the row expecting "" shows that Render overwrites the string.
    QString rendered = "untouched";
    QVERIFY(ServiceNoContent::Render(textType, msgData, rendered));
    QCOMPARE(rendered, html);
}

void tst_ServiceNoContent::msgDataIsReadAsUtf8()
{
    QString html;
    QVERIFY(ServiceNoContent::Render(1, QStringLiteral("[\"到货提醒：顺丰 €\"]"), html));
    QCOMPARE(html, QStringLiteral("<p>到货提醒：顺丰 €</p>"));
}

QTEST_GUILESS_MAIN(tst_ServiceNoContent)
#include "tst_ServiceNoContent.moc"
