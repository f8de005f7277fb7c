#include "GuiFuzzTargets.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <time.h>

// Every file of the fuzz corpora (tests/fuzz/corpus/<target>/) through its
// target, in every build: seeds, and the inputs that once broke a parser,
// which stay fixed this way.
class tst_FuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void everyCorpusHasATarget();
    void replay_data();
    void replay();

private:
    static QString CorpusRoot();
    static Zentrova::fuzz::Target TargetNamed(const QString &name);
    static qint64 ProcessCpuMs();
};

// What the program itself spent: a busy machine stretches the wall clock, not this.
qint64 tst_FuzzCorpus::ProcessCpuMs()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

QString tst_FuzzCorpus::CorpusRoot()
{
    return QDir(Zentrova::test::SourceDir()).filePath(QStringLiteral("tests/fuzz/corpus"));
}

Zentrova::fuzz::Target tst_FuzzCorpus::TargetNamed(const QString &name)
{
    const Zentrova::fuzz::Target target = Zentrova::fuzz::TargetNamed(name);
    return target ? target : Zentrova::fuzz::GuiTargetNamed(name);
}

void tst_FuzzCorpus::everyCorpusHasATarget()
{
    QStringList corpora = QDir(CorpusRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList targets = Zentrova::fuzz::TargetNames() + Zentrova::fuzz::GuiTargetNames();
    corpora.sort();
    targets.sort();
    QCOMPARE(corpora, targets);
    for (const QString &name : corpora) {
        QVERIFY2(TargetNamed(name), qPrintable(name));
        QVERIFY2(!QDir(QDir(CorpusRoot()).filePath(name)).isEmpty(), qPrintable(name));
    }
}

void tst_FuzzCorpus::replay_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    QDirIterator it(CorpusRoot(), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString &file : files) {
        const QString target = QFileInfo(file).dir().dirName();
        QTest::newRow(qPrintable(target + QLatin1Char('/') + QFileInfo(file).fileName())) << target << file;
    }
}

// A crash or a broken expectation aborts the program; a costly input fails here.
void tst_FuzzCorpus::replay()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QByteArray bytes = input.readAll();
    const qint64 before = ProcessCpuMs();
    TargetNamed(target)(bytes);
    const qint64 spent = ProcessCpuMs() - before;
    QVERIFY2(spent < 10000, qPrintable(QString::number(spent)));
}

// The description page needs an application with widgets.
QTEST_MAIN(tst_FuzzCorpus)
#include "tst_FuzzCorpus.moc"
