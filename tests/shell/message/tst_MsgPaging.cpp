#include "shell/message/MsgPaging.h"

#include <QtTest>

using Zentrova::mainframe::MsgPaging;

class tst_MsgPaging : public QObject
{
    Q_OBJECT

private slots:
    void firstPageOfACategory_data();
    void firstPageOfACategory();
    void goingToAPage_data();
    void goingToAPage();
    void fieldTextAsPage_data();
    void fieldTextAsPage();
    void clearedShowsNoPage();
};

void tst_MsgPaging::firstPageOfACategory_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("pagesText");
    QTest::addColumn<bool>("forward");
    QTest::newRow("none") << 0 << 0 << "1" << false;
    QTest::newRow("one") << 1 << 1 << "1" << false;
    QTest::newRow("a full page") << 8 << 1 << "1" << false;
    QTest::newRow("one more") << 9 << 2 << "2" << true;
    QTest::newRow("29 000") << 29000 << 3625 << "3625" << true;
}

void tst_MsgPaging::firstPageOfACategory()
{
    QFETCH(int, count);
    QFETCH(int, last);
    QFETCH(QString, pagesText);
    QFETCH(bool, forward);
    MsgPaging paging;
    paging.ShowFirst(count, 8);
    QCOMPARE(paging.Current(), 1);
    QCOMPARE(paging.Last(), last);
    QCOMPARE(paging.PagesText(), pagesText);
    QVERIFY(!paging.CanGoBack());
    QCOMPARE(paging.CanGoForward(), forward);
    QCOMPARE(paging.FieldEnabled(), forward);
}

void tst_MsgPaging::goingToAPage_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::newRow("0") << 1 << 0 << false << false << true;
    QTest::newRow("negative") << 1 << -1 << false << false << true;
    QTest::newRow("past the last") << 1 << 4 << false << false << true;
    QTest::newRow("the shown one") << 2 << 2 << false << true << true;
    QTest::newRow("middle") << 1 << 2 << true << true << true;
    QTest::newRow("last") << 1 << 3 << true << true << false;
    QTest::newRow("back to the first") << 3 << 1 << true << false << true;
}

void tst_MsgPaging::goingToAPage()
{
    QFETCH(int, from);
    QFETCH(int, page);
    QFETCH(bool, allowed);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    MsgPaging paging;
    paging.ShowFirst(20, 8);
    paging.GoTo(from);
    QCOMPARE(paging.CanGoTo(page), allowed);
    if (allowed)
        paging.GoTo(page);
    QCOMPARE(paging.Current(), allowed ? page : from);
    QCOMPARE(paging.CanGoBack(), back);
    QCOMPARE(paging.CanGoForward(), forward);
    QCOMPARE(paging.PagesText(), QString("3"));
    QVERIFY(paging.FieldEnabled());
}

void tst_MsgPaging::fieldTextAsPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("number") << "12" << 12;
    QTest::newRow("leading zero") << "03" << 3;
    QTest::newRow("too long") << "99999999999" << 0;
}

void tst_MsgPaging::fieldTextAsPage()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QCOMPARE(MsgPaging::FieldPage(text), page);
}

void tst_MsgPaging::clearedShowsNoPage()
{
    MsgPaging paging;
    paging.ShowFirst(30, 8);
    paging.GoTo(3);
    paging.Clear();
    QCOMPARE(paging.Current(), 0);
    QCOMPARE(paging.Last(), 0);
    QVERIFY(!paging.CanGoTo(1));
    QVERIFY(!paging.CanGoBack());
    QVERIFY(!paging.CanGoForward());
}

QTEST_GUILESS_MAIN(tst_MsgPaging)
#include "tst_MsgPaging.moc"
