#include "common/utils/PathUtils.h"

#include <QtTest>

using Zentrova::utils::IsSinglePathComponent;

class tst_PathUtils : public QObject
{
    Q_OBJECT

private slots:
    void singlePathComponent_data();
    void singlePathComponent();
};

void tst_PathUtils::singlePathComponent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("single");
    QTest::newRow("plain") << "toolbar.png" << true;
    QTest::newRow("chinese") << "插件中心.png" << true;
    QTest::newRow("dots inside") << "a..b.png" << true;
    QTest::newRow("hidden file") << ".png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../x.png" << false;
    QTest::newRow("sub folder") << "a/b.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "a\\b.png" << false;
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
}

void tst_PathUtils::singlePathComponent()
{
    QFETCH(QString, name);
    QFETCH(bool, single);
    QCOMPARE(IsSinglePathComponent(name), single);
}

QTEST_GUILESS_MAIN(tst_PathUtils)
#include "tst_PathUtils.moc"
