/*
 * Checks where the time span of an order search starts in both download modes, given the text kept
 * from the last search and the server's time. Each row goes through StartFrom() and then Clamp(),
 * so it shows the start asked for and the one searched from. A second test takes a window's end
 * through ToStored() and back through StartFrom(), and pins the ini group and keys it is kept
 * under.
 */
#include "TradePlugin/download/DownloadWindow.h"

#include <QtTest>

using Zentrova::trade::DownloadWindow;

namespace {

QDateTime At(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

class tst_DownloadWindow : public QObject
{
    Q_OBJECT

private slots:
    void startAndSearchedStart_data();
    void startAndSearchedStart();
    void keyAndTextPerMode_data();
    void keyAndTextPerMode();
};

void tst_DownloadWindow::startAndSearchedStart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("searched");

    // Server time 2024-03-31 12:00 throughout.
    QTest::newRow("full, nothing kept") << 1 << QString() << At("2024-03-07 12:00") << At("2024-03-09 12:00");
    // Without a usable kept time both modes go back 24 days, from 31 to 7 March, and Clamp() cuts
    // that to 22 days, 9 March.
    QTest::newRow("de-duplicating, nothing kept") << 0 << QString() << At("2024-03-07 12:00") << At("2024-03-09 12:00");
    QTest::newRow("kept text not a time") << 1 << QStringLiteral("gestern") << At("2024-03-07 12:00")
                                          << At("2024-03-09 12:00");
    // Mode 0 starts 15 days before the kept end: 30 March becomes 15 March, which lies within the
    // 22 days and passes Clamp() unchanged.
    QTest::newRow("de-duplicating, yesterday kept") << 0 << QStringLiteral("2024-03-30 08:15:00")
                                                    << At("2024-03-15 08:15") << At("2024-03-15 08:15");
    QTest::newRow("full, yesterday kept") << 1 << QStringLiteral("2024-03-30 08:15:00") << At("2024-03-30 08:15")
                                          << At("2024-03-30 08:15");
    // StartFrom() returns even a very old start as it was kept; only Clamp() applies the limit.
    QTest::newRow("full, too old") << 1 << QStringLiteral("2023-12-01 00:00:00") << At("2023-12-01 00:00")
                                   << At("2024-03-09 12:00");
}

void tst_DownloadWindow::startAndSearchedStart()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, searched);
    const QDateTime now = At("2024-03-31 12:00");

    const QDateTime from = DownloadWindow::StartFrom(mode, stored, now);
    QCOMPARE(from, start);
    QCOMPARE(DownloadWindow::Clamp(from, now), searched);
}

void tst_DownloadWindow::keyAndTextPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");

    QTest::newRow("full") << 1 << QStringLiteral("allDownloadTime");
    QTest::newRow("de-duplicating") << 0 << QStringLiteral("downloadTime");
}

void tst_DownloadWindow::keyAndTextPerMode()
{
    QFETCH(int, mode);
    QFETCH(QString, key);
    const QDateTime end = At("2024-03-31 12:00");

    QCOMPARE(DownloadWindow::IniGroup(), QStringLiteral("order"));
    QCOMPARE(DownloadWindow::IniKey(mode), key);
    QCOMPARE(DownloadWindow::ToStored(end), QStringLiteral("2024-03-31 12:00:00"));
    // The kept text must parse back to the same moment: mode 1 resumes exactly there, mode 0
    // overlaps it by 15 days.
    QCOMPARE(DownloadWindow::StartFrom(mode, DownloadWindow::ToStored(end), end.addDays(1)),
             mode == 0 ? end.addDays(-15) : end);
}

QTEST_GUILESS_MAIN(tst_DownloadWindow)
#include "tst_DownloadWindow.moc"
