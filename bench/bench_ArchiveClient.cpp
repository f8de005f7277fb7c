// The archive client against the 7z program on the same inputs: (a) the
// order export's workbook of 10 000 orders packed with a throwaway password
// (CompressFileWithPassword against 7z a -t7z -mx=9 -ms=off), (b) a package
// of 300 templates unpacked (ExtractArchive against 7z x). Ours runs in this
// process, the reference as a child process; the two in turns, timed by the
// CPU time of this process and its children. Prints how the CPU times compare.

#include "BenchReport.h"
#include "ExportOrders.h"
#include "TradePlugin/export/TradeArchiveSetup.h"
#include "TurnsBench.h"
#include "platform/sevenzip/ArchiveClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kOrders = 10000;
const int kTemplates = 300;
const char kPassword[] = "004321";
// Rounds of about a second each: a cold first turn is left aside by the median.
const int kTurns = 15;

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const char *name)
{
    return Dir().filePath(QLatin1String(name));
}

// The reference: program, looked up along PATH, with input on its standard
// input; true when it ended well.
bool RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    int feed[2];
    if (pipe(feed) != 0)
        return false;
    QList<QByteArray> texts{program.toUtf8()};
    for (const QString &argument : arguments)
        texts << argument.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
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
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PackOurs()
{
    return Zentrova::archive::CompressFileWithPassword(Zentrova::trade::TradeArchiveSetup(), PathOf("ours.zip"),
                                                       PathOf("orders.xls"), QLatin1String(kPassword));
}

// The password on the program's standard input, as a user would type it.
bool PackReference()
{
    return RunProgram(QStringLiteral("7z"),
                      {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=9"), QStringLiteral("-ms=off"),
                       QStringLiteral("-p"), PathOf("ref.7z"), PathOf("orders.xls")},
                      QByteArray(kPassword) + '\n');
}

bool UnpackOurs()
{
    return Zentrova::archive::ExtractArchive(Zentrova::trade::TradeArchiveSetup(), PathOf("ours"),
                                             PathOf("templates.zip"), nullptr)
           == 0;
}

bool UnpackReference()
{
    return RunProgram(QStringLiteral("7z"),
                      {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + PathOf("ref"),
                       PathOf("templates.zip")},
                      QByteArray());
}

// Each round starts without what the last one wrote.
InTurns::Side Fresh(const char *output, bool (*work)())
{
    const QString path = PathOf(output);
    const auto clear = [path] {
        QDir(path).removeRecursively();
        QFile::remove(path);
        return !QFile::exists(path);
    };
    return {clear, work};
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
    return Zentrova::archive::CompressFiles(Zentrova::trade::TradeArchiveSetup(), PathOf("templates.zip"),
                                            {QStringLiteral("Templates")}, PathOf("source"), nullptr)
           == 0;
}

void Add(const char *name, const char *what, const InTurns::Side &ours, const InTurns::Side &reference)
{
    TurnsBench::Add(name,
                    {std::string(what) + ", ours / 7z program CPU time", 1.15, InTurns::ProcessAndChildrenCpu, kTurns,
                     1, false},
                    ours, reference);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!WriteExportWorkbook(PathOf("orders.xls"), MakeExportOrders(kOrders)) || !MakeTemplatePackage())
        return 1;
    std::printf("workbook: %lld bytes\n", static_cast<long long>(QFileInfo(PathOf("orders.xls")).size()));
    Add("PackInTurnsWith7z", "Password archive of the 10 000-order workbook", Fresh("ours.zip", &PackOurs),
        Fresh("ref.7z", &PackReference));
    Add("UnpackInTurnsWith7z", "Template package of 300 templates unpacked", Fresh("ours", &UnpackOurs),
        Fresh("ref", &UnpackReference));
    TurnsBench::RunAll(argc, argv);
    std::printf("archives: ours %lld bytes, 7z %lld bytes\n", static_cast<long long>(QFileInfo(PathOf("ours.zip")).size()),
                static_cast<long long>(QFileInfo(PathOf("ref.7z")).size()));
    return BenchReport::ExitStatus();
}
