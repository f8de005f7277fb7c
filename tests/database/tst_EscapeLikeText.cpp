/*
 * Checks that user text can be searched for literally with SQL LIKE, using a slash as the escape
 * character. The first pair of functions compares the escaped text itself; the second binds the
 * finished pattern in a real in-memory SQLite query and looks at which rows come back. Both are
 * table driven, with a _data slot supplying the rows.
 */
#include "database/EscapeLikeText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using Zentrova::database::EscapeLikeText;
using Zentrova::database::LikeContainsPattern;

class tst_EscapeLikeText : public QObject
{
    Q_OBJECT

private slots:
    void likeTextIsEscapedWithSlashes_data();
    void likeTextIsEscapedWithSlashes();
    void boundPatternFindsOnlyTheLiteralText_data();
    void boundPatternFindsOnlyTheLiteralText();
};

void tst_EscapeLikeText::likeTextIsEscapedWithSlashes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << "红帽子" << "红帽子";
    QTest::newRow("percent and underscore") << "50%_off" << "50/%/_off";
    QTest::newRow("quote stays single") << "men's" << "men's";
    // Slashes already in the text must not be escaped again after the brackets gain theirs: that
    // would turn the "/(" into "//(", an escaped slash followed by a bare bracket.
    QTest::newRow("slash doubled once") << "a/b(c)" << "a//b/(c/)";
    QTest::newRow("brackets and ampersand") << "[x]&" << "/[x/]/&";
}

void tst_EscapeLikeText::likeTextIsEscapedWithSlashes()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeLikeText(text), escaped);
}

void tst_EscapeLikeText::boundPatternFindsOnlyTheLiteralText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // Left unescaped, the percent sign and underscore would act as wildcards and also match
    // x100%xa'by.
    QTest::newRow("wildcards") << "100%_a'b" << QStringList{"x100%_a'by"};
    QTest::newRow("quote") << "a'b" << QStringList{"x100%_a'by", "x100%xa'by"};
    QTest::newRow("doubled quote") << "a''b" << QStringList();
    // With the slash left single, "/d" would mean a plain d and the search would find cd instead
    // of c/d.
    QTest::newRow("slash") << "c/d" << QStringList{"c/d"};
}

// A doubled quote in a bound pattern would be searched for as two quotes.
void tst_EscapeLikeText::boundPatternFindsOnlyTheLiteralText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("like"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES ('x100%_a''by'), ('x1000ab'), ('x100%xa''by'), "
                                          "('c/d'), ('cd')")));
        QVERIFY(query.prepare(QStringLiteral("SELECT name FROM t WHERE name like ? escape '/' ORDER BY name")));
        query.addBindValue(LikeContainsPattern(text));
        QVERIFY(query.exec());
        while (query.next())
            names << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("like"));
    QCOMPARE(names, found);
}

QTEST_GUILESS_MAIN(tst_EscapeLikeText)
#include "tst_EscapeLikeText.moc"
