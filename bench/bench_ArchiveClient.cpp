// The archive client against the 7z program on the same inputs: (a) the
// order export's workbook of 10 000 orders packed with a throwaway password
// (CompressFileWithPassword against 7z a -t7z -mx=9 -ms=off), (b) a package
// of 300 templates unpacked (ExtractArchive against 7z x). Each side runs in
// a fresh child process (ours this program again), so that both are timed alike: the reported
// time is the child's CPU time (user and system), beside its wall time and
// peak resident memory. Prints how the CPU times compare.

#include "BenchReport.h"
#include "ExportOrders.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "platform/sevenzip/ArchiveClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kOrders = 10000;
const int kTemplates = 300;
const char kPassword[] = "004321";

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const char *name)
{
    return Dir().filePath(QLatin1String(name));
}

struct SideRun
{
    bool ok = false;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double peakMib = 0;
};

// The reference: program, looked up along PATH, with input on its standard input.
SideRun RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    SideRun run;
    int feed[2];
    if (pipe(feed) != 0)
        return run;
    QList<QByteArray> texts{program.toUtf8()};
    for (const QString &argument : arguments)
        texts << argument.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    QElapsedTimer wall;
    wall.start();
    const pid_t child = fork();
    if (child == 0) {
        dup2(feed[0], STDIN_FILENO);
        close(feed[1]);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(feed[0]);
    const bool written = write(feed[1], input.constData(), input.size()) == input.size();
    close(feed[1]);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds = wall.nsecsElapsed() / 1e9;
    run.ok = written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
                     + usage.ru_stime.tv_usec / 1e6;
    run.peakMib = usage.ru_maxrss / 1024.0;
    return run;
}

double ProcessCpuSeconds()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Our side in this process; the engine's threads count in its CPU time.
SideRun InProcess(const std::function<bool()> &work)
{
    SideRun run;
    ResetPeakRss();
    QElapsedTimer wall;
    wall.start();
    const double cpu = ProcessCpuSeconds();
    run.ok = work();
    run.cpuSeconds = ProcessCpuSeconds() - cpu;
    run.wallSeconds = wall.nsecsElapsed() / 1e9;
    run.peakMib = PeakRssMib();
    return run;
}

// archive, when given, is the file the side wrote: its size is reported too.
void Report(benchmark::State &state, const SideRun &run, const char *archive = nullptr)
{
    if (!run.ok) {
        state.SkipWithError("the run failed");
        return;
    }
    state.SetIterationTime(run.cpuSeconds);
    state.counters["wall_s"] = run.wallSeconds;
    state.counters["peak_MiB"] = run.peakMib;
    if (archive)
        state.counters["bytes"] = QFileInfo(PathOf(archive)).size();
}

void PackOurs(benchmark::State &state)
{
    for (auto _ : state) {
        QFile::remove(PathOf("ours.zip"));
        Report(state, InProcess([] {
                   return Zentrova::archive::CompressFileWithPassword(PathOf("ours.zip"), PathOf("orders.xls"),
                                                                      QLatin1String(kPassword));
               }),
               "ours.zip");
    }
}

void PackReference(benchmark::State &state)
{
    for (auto _ : state) {
        QFile::remove(PathOf("ref.7z"));
        // The password on the program's standard input, as a user would type it.
        Report(state,
               RunProgram(QStringLiteral("7z"),
                          {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=9"),
                           QStringLiteral("-ms=off"), QStringLiteral("-p"), PathOf("ref.7z"), PathOf("orders.xls")},
                          QByteArray(kPassword) + '\n'),
               "ref.7z");
    }
}

void UnpackOurs(benchmark::State &state)
{
    for (auto _ : state) {
        QDir(PathOf("ours")).removeRecursively();
        Report(state, InProcess([] {
                   return Zentrova::archive::ExtractArchive(PathOf("ours"), PathOf("templates.zip"), nullptr) == 0;
               }));
    }
}

void UnpackReference(benchmark::State &state)
{
    for (auto _ : state) {
        QDir(PathOf("ref")).removeRecursively();
        Report(state, RunProgram(QStringLiteral("7z"),
                                 {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + PathOf("ref"),
                                  PathOf("templates.zip")},
                                 QByteArray()));
    }
}

bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Templates as the merchant keeps them: settings, a waybill picture that
// hardly compresses, a script; packed as the export packs them.
bool MakeTemplatePackage()
{
    QByteArray picture(96 * 1024, '\0');
    quint32 noise = 12345;
    for (int t = 0; t < kTemplates; ++t) {
        for (char &byte : picture) {
            noise = noise * 1103515245u + 12345u;
            byte = static_cast<char>(noise >> 24);
        }
        const QString folder = PathOf("source/Templates/") + QStringLiteral("快递公司%1_模板").arg(t);
        const QByteArray ini = QByteArray("[Info]\nWidth=100\nHeight=180\n").repeated(40);
        if (!WriteFile(folder + QStringLiteral("/template.ini"), ini)
            || !WriteFile(folder + QStringLiteral("/template.jpg"), picture)
            || !WriteFile(folder + QStringLiteral("/AwbEngine"), QByteArray("function check(n){return n;}").repeated(30)))
            return false;
    }
    return Zentrova::archive::CompressFiles(PathOf("templates.zip"), {QStringLiteral("Templates")},
                                            PathOf("source"), nullptr)
           == 0;
}

// The reported times are CPU times (manual), so the time ratio is theirs.
void PrintCpuRatio(const RatioReporter &reporter, const char *ours, const char *reference, const char *what)
{
    double ratio = 0;
    if (reporter.Ratio(ours, reference, ratio))
        BenchReport::Ratio(std::string(what) + ", ours / 7z program CPU time", "", ratio, 1.15);
    else
        BenchReport::Failed(what, "a side did not run");
}

void Register(const char *name, void (*side)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name, side)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!WriteExportWorkbook(PathOf("orders.xls"), MakeExportOrders(kOrders)) || !MakeTemplatePackage())
        return 1;
    std::printf("workbook: %lld bytes\n", static_cast<long long>(QFileInfo(PathOf("orders.xls")).size()));
    Register("PackOurs", &PackOurs);
    Register("PackReference", &PackReference);
    Register("UnpackOurs", &UnpackOurs);
    Register("UnpackReference", &UnpackReference);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintCpuRatio(reporter, "PackOurs", "PackReference", "Password archive of the 10 000-order workbook");
    PrintCpuRatio(reporter, "UnpackOurs", "UnpackReference", "Template package of 300 templates unpacked");
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
