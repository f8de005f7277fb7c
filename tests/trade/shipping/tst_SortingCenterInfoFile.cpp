/*
 * Writes and reads back the INI array of sorting centres, and checks the text returned when a list
 * of centres is incomplete or names one twice. The file tests work in a temporary directory made
 * anew by init(), and look at the result through the reader, through the raw bytes and through a
 * plain QSettings. The fault tests need no file: they pass lists straight to SortingCenterFault
 * and compare the message, where an empty one means the list is accepted.
 */
#include "TradePlugin/shipping/SortingCenterInfoFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;

Q_DECLARE_METATYPE(QList<SORTING_CENTER_INFO>)

// The sorting-centre file: its array as QSettings lays it out, bounded when
// read, refused when incomplete or doubled.
class tst_SortingCenterInfoFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void noFileGivesNothing();
    void writtenCentersReadBackAsUtf8Array();
    void emptyTableWritesSizeZero();
    void hugeSizeReadsAtMostTheLimit();
    void fileThatCannotBeWrittenFails();
    void incompleteOrDoubledCentersAreRefused_data();
    void incompleteOrDoubledCentersAreRefused();

private:
    QString Path() const { return m_dir->filePath(QStringLiteral("SortingCenterInfo.ini")); }
    QByteArray ReadText() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

// The comma in the phone number would make QSettings read an unquoted value as a list, so the
// round trip also covers quoting. The second centre shows that empty contact fields survive.
const QList<SORTING_CENTER_INFO> kTwo{{"北京", "北京市大兴区1号", "李四", "010-1234,5678"},
                                     {"上海", "上海市嘉定区2号", "", ""}};

// Compares position by position, so order counts. A field added to the struct has to be added here
// too, or the round trip would not notice its loss.
bool SameCenters(const QList<SORTING_CENTER_INFO> &a, const QList<SORTING_CENTER_INFO> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].City != b[i].City || a[i].Address != b[i].Address || a[i].ContactPerson != b[i].ContactPerson
            || a[i].Telphone != b[i].Telphone)
            return false;
    }
    return true;
}

} // namespace

void tst_SortingCenterInfoFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QByteArray tst_SortingCenterInfoFile::ReadText() const
{
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_SortingCenterInfoFile::noFileGivesNothing()
{
    QVERIFY(ReadSortingCenterInfo(Path()).isEmpty());
    QVERIFY(ReadSortingCenterInfo(QString()).isEmpty());
}

void tst_SortingCenterInfoFile::writtenCentersReadBackAsUtf8Array()
{
    QVERIFY(WriteSortingCenterInfo(Path(), kTwo));
    QVERIFY(SameCenters(ReadSortingCenterInfo(Path()), kTwo));
    const QByteArray text = ReadText();
    QVERIFY(text.startsWith("[SortingCenterInfo]\n"));
    // Array keys in the file count from 1, and the characters must stand there as UTF-8, not as
    // escape sequences.
    QVERIFY(text.contains(QStringLiteral("1\\City=北京\n").toUtf8()));
    QVERIFY(text.contains(QStringLiteral("2\\Address=上海市嘉定区2号\n").toUtf8()));
    QVERIFY(text.contains("\nsize=2\n"));
    QSettings qt(Path(), QSettings::IniFormat);
    // Has to come before the values are read, otherwise the UTF-8 bytes would not be decoded as
    // such.
    qt.setIniCodec("UTF-8");
    QCOMPARE(qt.beginReadArray("SortingCenterInfo"), 2);
    // setArrayIndex counts from 0, so index 1 is the entry stored under the prefix 2.
    qt.setArrayIndex(1);
    QCOMPARE(qt.value("City").toString(), QStringLiteral("上海"));
}

void tst_SortingCenterInfoFile::emptyTableWritesSizeZero()
{
    QVERIFY(WriteSortingCenterInfo(Path(), kTwo));
    // The second write goes over a file that already holds two centres; size=0 must replace
    // size=2, or the old entries would be read again.
    QVERIFY(WriteSortingCenterInfo(Path(), {}));
    QVERIFY(ReadSortingCenterInfo(Path()).isEmpty());
    QVERIFY(ReadText().contains("\nsize=0\n"));
}

void tst_SortingCenterInfoFile::hugeSizeReadsAtMostTheLimit()
{
    {
        // The inner block closes the file, and so flushes it, before the reader opens it.
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The claimed size still fits an int, but only entry 1 exists. The reader must cap the
        // count at kMaxSortingCenters; the entries past the first come back with empty fields.
        file.write(QStringLiteral("[SortingCenterInfo]\n1\\City=北京\n1\\Address=a\nsize=2000000000\n").toUtf8());
    }
    QElapsedTimer timer;
    timer.start();
    const QList<SORTING_CENTER_INFO> centers = ReadSortingCenterInfo(Path());
    QCOMPARE(centers.size(), kMaxSortingCenters);
    QCOMPARE(centers.first().City, QStringLiteral("北京"));
    QVERIFY(centers.last().City.isEmpty());
    QVERIFY(timer.elapsed() < 5000);
}

void tst_SortingCenterInfoFile::fileThatCannotBeWrittenFails()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("SortingCenterInfo.ini")));
    QVERIFY(!WriteSortingCenterInfo(Path(), kTwo));
    QVERIFY(!WriteSortingCenterInfo(QString(), kTwo));
}

void tst_SortingCenterInfoFile::incompleteOrDoubledCentersAreRefused_data()
{
    const QString empty = QStringLiteral("配送中心和分拣地址不能为空！");
    const QString doubled = QStringLiteral("分拣中心地址有重复的，请确保每个配送中心只有一个地址！");
    QTest::addColumn<QList<SORTING_CENTER_INFO>>("centers");
    QTest::addColumn<QString>("fault");
    QTest::newRow("none") << QList<SORTING_CENTER_INFO>() << QString();
    QTest::newRow("two") << kTwo << QString();
    QTest::newRow("no address") << QList<SORTING_CENTER_INFO>{{"配送中心", "", "", ""}} << empty;
    QTest::newRow("blank centre") << QList<SORTING_CENTER_INFO>{{" ", "a", "", ""}} << empty;
    // Both names trim to the same text, so they count as doubled even though their addresses
    // differ.
    QTest::newRow("blanks around") << QList<SORTING_CENTER_INFO>{{" 北京", "a", "", ""}, {"北京 ", "b", "", ""}}
                                   << doubled;
    // Names are compared with letter case, so these two are different centres.
    QTest::newRow("letter case") << QList<SORTING_CENTER_INFO>{{"Abc", "a", "", ""}, {"abc", "b", "", ""}}
                                 << QString();
    // This list has both faults, the doubled name first and the empty address last. The message
    // for the empty field wins, so completeness is judged over the whole list before doubles are
    // reported.
    QTest::newRow("empty before doubled")
        << QList<SORTING_CENTER_INFO>{{"北京", "a", "", ""}, {"北京", "b", "", ""}, {"上海", "", "", ""}} << empty;
}

void tst_SortingCenterInfoFile::incompleteOrDoubledCentersAreRefused()
{
    QFETCH(QList<SORTING_CENTER_INFO>, centers);
    QFETCH(QString, fault);
    QCOMPARE(SortingCenterFault(centers), fault);
}

QTEST_GUILESS_MAIN(tst_SortingCenterInfoFile)
#include "tst_SortingCenterInfoFile.moc"
