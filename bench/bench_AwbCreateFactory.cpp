// 10 000 waybill numbers of a batch: CreateAwb then CheckValidity of the
// demo template's script through one AwbCreateFactory, whose script host
// makes the numbers ahead along the chain under the time limit, against the
// same script's functions called bare in a QJSEngine of the same kind; the
// two in turns, on the CPU clock of the process and its children, ended or
// running, since the factory's script runs in a host process that may be
// kept for the next factory.

#include "BenchReport.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TurnsBench.h"
#include "support/AwbTemplateEnv.h"

#include <QCoreApplication>
#include <QJSEngine>

#include <cstdio>
#include <sched.h>

namespace {

using namespace Zentrova;

const int kPairs = 10000;
const QString kTemplate = QStringLiteral("演示快递");
const QString kFirst = QStringLiteral("DEMO000100");
const QString kLast = QStringLiteral("DEMO010100");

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

bool Reference()
{
    QJSEngine engine;
    engine.evaluate(QString::fromLatin1(test::AwbTemplateEnv::DemoScript), QString(), 1);
    QJSValue create = engine.globalObject().property(QStringLiteral("CreateAwb"));
    QJSValue check = engine.globalObject().property(QStringLiteral("CheckValidity"));
    QString number = kFirst;
    bool valid = true;
    for (int i = 0; i < kPairs; ++i) {
        number = create.call({QJSValue(number)}).toString();
        valid = check.call({QJSValue(number)}).toBool() && valid;
    }
    return valid && number == kLast;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::AwbTemplateEnv env;
    if (!test::AwbTemplateEnv::WriteScript(env.UserTemplatesDir(), kTemplate, test::AwbTemplateEnv::DemoScript)) {
        std::fprintf(stderr, "bench_AwbCreateFactory: the script could not be written\n");
        return 1;
    }
    // Both sides on the one core the benchmark started on, the host too, as
    // a child keeps its parent's cores: the cores of a shared machine differ
    // in speed, and where the scheduler put the host against the benchmark
    // held for a whole run, so runs differed far more than their turns.
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    sched_setaffinity(0, sizeof core, &core);
    // Each side once untimed: the host then waits in the pool, as it does
    // between any two rounds, and the engine's one-time set-up is done.
    if (!Ours() || !Reference()) {
        std::fprintf(stderr, "bench_AwbCreateFactory: a side failed before the turns\n");
        return 1;
    }
    // One round a side per turn, a fraction of a second apart, since every
    // round makes its engine anew on both sides: a load that moves within
    // seconds meets both sides of a turn alike. An odd count of many turns
    // makes the median one turn's ratio.
    TurnsBench::Add("InTurns/AwbCreateFactory-QJSEngine",
                    {"10000 waybill numbers made and checked, AwbCreateFactory / QJSEngine", 1.3,
                     InTurns::ProcessAndChildrenCpu, 45, 1, false},
                    &Ours, &Reference);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
