/*
 * Feeds HTML fragments to a check that accepts a text only when its links point to one marketplace
 * domain. A table pairs fragments with the expected verdict, and a single test body builds a new
 * check for zentrova.com on each row. The other tests cover where the domain comes from and what
 * an empty domain does. The application folder override is not tied to an object, so the test that
 * sets it also clears it.
 */
#include "WarePlugin/BatchEditer/MarketplaceLinkCheck.h"

#include "common/network/config/AppPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::ware::MarketplaceLinkCheck;

class tst_MarketplaceLinkCheck : public QObject
{
    Q_OBJECT

private slots:
    void letsOnlyMarketplaceLinksPass_data();
    void letsOnlyMarketplaceLinksPass();
    void domainComesFromTheConfigFolder();
    void withoutADomainEveryLinkFails();
};

void tst_MarketplaceLinkCheck::letsOnlyMarketplaceLinksPass_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("passes");

    // The word href in plain text is no link, and a text without links passes.
    QTest::newRow("no link") << "新品上市 a href" << true;
    QTest::newRow("domain") << "<a href=\"http://zentrova.com/\">店</a>" << true;
    QTest::newRow("sub-domain") << "<a href='https://item.zentrova.com/1.html'>x</a>" << true;
    QTest::newRow("domain in other case") << "<a href=http://Item.ZENTROVA.com/1.html>x</a>" << true;
    QTest::newRow("without scheme") << "<a href=\"//shop.zentrova.com/\">x</a>" << true;
    QTest::newRow("host without scheme") << "<a href=item.zentrova.com/2.html>x</a>" << true;
    QTest::newRow("other attributes first") << "<a target=_blank title=\"a>b\" href=\"http://zentrova.com\">x</a>" << true;
    QTest::newRow("two marketplace links")
        << "<a href=http://zentrova.com>1</a><a href=http://item.zentrova.com>2</a>" << true;
    QTest::newRow("other host") << "<a href=\"http://other.com/\">x</a>" << false;
    QTest::newRow("domain only in the query") << "<a href=\"http://other.com/?x=zentrova.com\">x</a>" << false;
    // The domain has to end the host and start at a dot: this host ends in other.com, and
    // notzentrova.com in the next row has the right ending but no dot before it.
    QTest::newRow("domain as a prefix of the host") << "<a href=http://zentrova.com.other.com/>x</a>" << false;
    QTest::newRow("domain as a suffix of a word") << "<a href=http://notzentrova.com/>x</a>" << false;
    // What stands before the @ is user information, so the host of this link is other.com.
    QTest::newRow("domain as user name") << "<a href=http://zentrova.com@other.com/>x</a>" << false;
    // The escaped pair is one backslash in the HTML. Browsers read it as a slash, which makes
    // other.com the host, although a split at the @ would find zentrova.com.
    QTest::newRow("backslash before the domain") << "<a href=\"http://other.com\\@zentrova.com\">x</a>" << false;
    QTest::newRow("upper-case tag") << "<A HREF=\"http://other.com\">x</A>" << false;
    QTest::newRow("second link") << "<a href=http://zentrova.com>1</a> <a href=http://other.com>2</a>" << false;
    QTest::newRow("second link without a space") << "<a href=http://zentrova.com>1</a><a href='http://other.com'>2</a>"
                                                << false;
    QTest::newRow("blanks around the equals sign") << "<a href = \"http://other.com\">x</a>" << false;
    QTest::newRow("tag over two lines") << "<a\nhref=\"http://other.com\">x</a>" << false;
    // A tag that is cut off before its closing bracket still counts as a link.
    QTest::newRow("tag not closed") << "<a href=http://other.com" << false;
    QTest::newRow("script link") << "<a href=\"javascript:alert(1)\">x</a>" << false;
    // A relative or empty link names no host that could match the domain, so it is refused.
    QTest::newRow("relative link") << "<a href=\"/goods\">x</a>" << false;
    QTest::newRow("empty link") << "<a href=\"\">x</a>" << false;
    // Only an attribute called exactly href counts. The foreign address in data-href is ignored
    // and the real href decides.
    QTest::newRow("data-href is no link") << "<a data-href=\"http://other.com\" href=\"http://zentrova.com\">x</a>"
                                         << true;
    QTest::newRow("href inside a quoted value") << "<a title=\"href=http://other.com\" href=http://zentrova.com>x</a>"
                                               << true;
    QTest::newRow("abbr is no link") << "<abbr href=\"http://other.com\">x</abbr>" << true;
}

void tst_MarketplaceLinkCheck::letsOnlyMarketplaceLinksPass()
{
    QFETCH(QString, html);
    QFETCH(bool, passes);

    QCOMPARE(MarketplaceLinkCheck(QStringLiteral("zentrova.com")).Passes(html), passes);
}

void tst_MarketplaceLinkCheck::domainComesFromTheConfigFolder()
{
    QTemporaryDir appDir;
    QVERIFY(appDir.isValid());
    // The temporary folder is still empty, so the first ConfiguredDomain call finds no ini file
    // there and has to return the default.
    Zentrova::network::config::OverrideAppDirPath(appDir.path());
    QCOMPARE(MarketplaceLinkCheck::ConfiguredDomain(), QStringLiteral("zentrova.com"));

    QFile ini(MarketplaceLinkCheck::GetConfigFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The blanks around the value must not reach the domain, as the comparison below expects it
    // without them.
    ini.write("[Marketplace]\ndomain= shop.example.org \n");
    ini.close();
    // The result is stored so that the override can be cleared before the comparisons below, since
    // a failing QCOMPARE leaves the function at once.
    const QString domain = MarketplaceLinkCheck::ConfiguredDomain();
    Zentrova::network::config::OverrideAppDirPath(QString());

    QCOMPARE(domain, QStringLiteral("shop.example.org"));
    QVERIFY(MarketplaceLinkCheck(domain).Passes("<a href=http://a.shop.example.org/>x</a>"));
    QVERIFY(!MarketplaceLinkCheck(domain).Passes("<a href=http://zentrova.com/>x</a>"));
}

void tst_MarketplaceLinkCheck::withoutADomainEveryLinkFails()
{
    // An empty domain matches no host, so even a link to the default domain is refused, while text
    // without a link still passes.
    QVERIFY(!MarketplaceLinkCheck(QString()).Passes("<a href=http://zentrova.com/>x</a>"));
    QVERIFY(MarketplaceLinkCheck(QString()).Passes("no link"));
}

QTEST_GUILESS_MAIN(tst_MarketplaceLinkCheck)
#include "tst_MarketplaceLinkCheck.moc"
