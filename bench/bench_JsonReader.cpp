// Reads the same generated replies with QxJsonParser and with
// QJsonDocument::fromJson + toVariant, and prints how their times compare.

#include "RatioReporter.h"
#include "common/utils/QxJsonParser.h"

#include <QJsonDocument>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// One goods record as the gateway sends it: ids, Chinese texts, prices,
// counts, a flag, a small list and a nested object.
void AppendItem(QByteArray &json, int i)
{
    static const char *const kColours[] = {"红色", "深空灰", "海军蓝", "象牙白"};
    json += "{\"wareId\":" + QByteArray::number(1000000000000LL + i * 7919LL)
        + ",\"skuCode\":\"SKU-" + QByteArray::number(i) + "\",\"title\":\"橙岭 " + kColours[i % 4]
        + "款 保温杯 500ml Model " + QByteArray::number(i % 97) + "\",\"price\":"
        + QByteArray::number(9.99 + (i % 500) * 0.37, 'f', 2) + ",\"marketPrice\":"
        + QByteArray::number(19.9 + (i % 300) * 0.5, 'f', 2) + ",\"stock\":" + QByteArray::number(i % 1000)
        + ",\"onSale\":" + (i % 3 ? "true" : "false") + ",\"tags\":[\"新品\",\"包邮\",\"tag\\u00e9"
        + QByteArray::number(i % 13) + "\"],\"shop\":{\"id\":" + QByteArray::number(88 + i % 5)
        + ",\"name\":\"橙岭旗舰店\",\"score\":4.85},\"remark\":null}";
}

QByteArray MakeReply(int approxBytes)
{
    QByteArray json = "{\"code\":0,\"ware_list_response\":{\"items\":[";
    json.reserve(approxBytes + 1024);
    for (int i = 0; json.size() < approxBytes; ++i) {
        if (i)
            json += ',';
        AppendItem(json, i);
    }
    json += "],\"total\":0}}";
    return json;
}

void ReadWithQxJsonParser(benchmark::State &state, const QByteArray &reply)
{
    for (auto _ : state) {
        // Parsing is in place: each round works on its own copy, as a caller
        // that keeps the reply would.
        QByteArray text = reply;
        Zentrova::utils::QxJsonParser parser;
        QVariant result;
        if (!parser.Parse(text, result, true))
            state.SkipWithError("QxJsonParser failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}

void ReadWithQJsonDocument(benchmark::State &state, const QByteArray &reply)
{
    for (auto _ : state) {
        QJsonParseError error;
        const QVariant result = QJsonDocument::fromJson(reply, &error).toVariant();
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError("QJsonDocument failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}

// The warm-up lets both readers start on a heap already grown to the reply's
// size; otherwise whichever runs first pays for the growth.
void Register(const std::string &name, void (*read)(benchmark::State &, const QByteArray &),
              const QByteArray &reply)
{
    benchmark::RegisterBenchmark(name.c_str(), read, reply)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5)
        ->MinTime(2);
}


} // namespace

int main(int argc, char **argv)
{
    const std::pair<std::string, int> sizes[] = {
        {"100KB", 100 * 1024}, {"1MB", 1024 * 1024}, {"10MB", 10 * 1024 * 1024}};
    for (const auto &size : sizes) {
        const QByteArray reply = MakeReply(size.second);
        Register("QxJsonParser/" + size.first, ReadWithQxJsonParser, reply);
        Register("QJsonDocument/" + size.first, ReadWithQJsonDocument, reply);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &size : sizes) {
        double ratio = 0;
        if (reporter.Ratio("QxJsonParser/" + size.first, "QJsonDocument/" + size.first, ratio))
            std::printf("%-6s QxJsonParser / QJsonDocument time ratio: %.3f (target at most 0.5)\n",
                        size.first.c_str(), ratio);
    }
    benchmark::Shutdown();
    return 0;
}
