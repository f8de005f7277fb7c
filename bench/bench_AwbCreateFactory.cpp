// 10 000 waybill numbers of a batch: CreateAwb then CheckValidity of the
// demo template's script through one AwbCreateFactory, whose script host
// answers each call as it is asked under the time limit, against the same
// script's functions called bare in a QJSEngine of a child process, one
// call a round trip over plain pipes. The two in turns, on the CPU clock of
// the process and its children, ended or running, since either side's
// child is kept for its next round.

#include "BenchReport.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TurnsBench.h"
#include "support/AwbTemplateEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {

using namespace Zentrova;

const int kPairs = 10000;
const QString kTemplate = QStringLiteral("演示快递");
const QString kFirst = QStringLiteral("DEMO000100");
const QString kLast = QStringLiteral("DEMO010100");
const char kBareHost[] = "--bare-host";

bool Ours()
{
    trade::AwbCreateFactory factory(kTemplate);
    QString number = kFirst;
    bool valid = true;
    for (int i = 0; i < kPairs; ++i) {
        number = factory.CreateAwb(number);
        valid = factory.CheckValidity(number) && valid;
    }
    return valid && number == kLast;
}

// The reference's child: "e" evaluates the script file in a fresh engine,
// "c <number>" and "v <number>" call CreateAwb and CheckValidity; one line
// answers each.
int BareHost(const char *scriptPath)
{
    QFile file(QString::fromLocal8Bit(scriptPath));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString script = QString::fromLatin1(file.readAll());
    std::unique_ptr<QJSEngine> engine;
    QJSValue create;
    QJSValue check;
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\n")] = '\0';
        const QJSValue number(QString::fromLatin1(line[0] != '\0' && line[1] != '\0' ? line + 2 : ""));
        QByteArray answer;
        if (line[0] == 'e') {
            create = check = QJSValue();
            engine.reset(new QJSEngine);
            engine->evaluate(script, QString(), 1);
            create = engine->globalObject().property(QStringLiteral("CreateAwb"));
            check = engine->globalObject().property(QStringLiteral("CheckValidity"));
            answer = "done";
        } else if (line[0] == 'c') {
            answer = create.call({number}).toString().toLatin1();
        } else {
            answer = check.call({number}).toBool() ? "1" : "0";
        }
        std::fputs(answer.append('\n').constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

// The parent's end of the bare child, started once.
struct BareChild
{
    int in = -1;
    int out = -1;

    bool Start(const QString &scriptPath)
    {
        int request[2];
        int answer[2];
        // Kept from the script hosts started later.
        if (pipe2(request, O_CLOEXEC) != 0 || pipe2(answer, O_CLOEXEC) != 0)
            return false;
        const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
        const QByteArray path = scriptPath.toLocal8Bit();
        const pid_t child = fork();
        if (child == 0) {
            dup2(request[0], STDIN_FILENO);
            dup2(answer[1], STDOUT_FILENO);
            close(request[1]);
            close(answer[0]);
            execl(program.constData(), program.constData(), kBareHost, path.constData(), nullptr);
            _exit(127);
        }
        close(request[0]);
        close(answer[1]);
        in = request[1];
        out = answer[0];
        return child > 0;
    }

    QByteArray Ask(const QByteArray &request)
    {
        if (write(in, request.constData(), size_t(request.size())) != request.size())
            return QByteArray();
        char buffer[256];
        QByteArray line;
        while (!line.endsWith('\n')) {
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0)
                return QByteArray();
            line.append(buffer, int(n));
        }
        line.chop(1);
        return line;
    }
};

BareChild &Bare()
{
    static BareChild child;
    return child;
}

bool Reference()
{
    BareChild &bare = Bare();
    if (bare.Ask("e\n") != "done")
        return false;
    QByteArray number = kFirst.toLatin1();
    bool valid = true;
    for (int i = 0; i < kPairs; ++i) {
        number = bare.Ask("c " + number + '\n');
        valid = bare.Ask("v " + number + '\n') == "1" && valid;
    }
    return valid && number == kLast.toLatin1();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], kBareHost) == 0)
        return BareHost(argv[2]);
    test::AwbTemplateEnv env;
    QTemporaryDir plain;
    const QString plainScript = plain.filePath(QStringLiteral("AwbEngine.js"));
    QFile file(plainScript);
    if (!test::AwbTemplateEnv::WriteScript(env.UserTemplatesDir(), kTemplate, test::AwbTemplateEnv::DemoScript)
        || !file.open(QIODevice::WriteOnly) || file.write(test::AwbTemplateEnv::DemoScript) < 0 || !file.flush()) {
        std::fprintf(stderr, "bench_AwbCreateFactory: the script could not be written\n");
        return 1;
    }
    // Both sides on the one core the benchmark started on, both children
    // too, as a child keeps its parent's cores: the cores of a shared
    // machine differ in speed, and where the scheduler put a child against
    // the benchmark held for a whole run, so runs differed far more than
    // their turns.
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    sched_setaffinity(0, sizeof core, &core);
    // Each side once untimed: either child then waits for its next round,
    // and the engine's one-time set-up is done.
    if (!Bare().Start(plainScript) || !Ours() || !Reference()) {
        std::fprintf(stderr, "bench_AwbCreateFactory: a side failed before the turns\n");
        return 1;
    }
    // One round a side per turn, a fraction of a second apart, since every
    // round makes its engine anew on both sides: a load that moves within
    // seconds meets both sides of a turn alike. An odd count of many turns
    // makes the median one turn's ratio.
    TurnsBench::Add("InTurns/AwbCreateFactory-BareChild",
                    {"10000 waybill numbers made and checked, AwbCreateFactory / QJSEngine in a child process", 1.3,
                     InTurns::ProcessAndChildrenCpu, 45, 1, false},
                    &Ours, &Reference);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
