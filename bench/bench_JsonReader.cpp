// Reads the same generated replies with QxJsonParser and with
// QJsonDocument::fromJson + toVariant, and prints how their times compare.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "common/utils/QxJsonParser.h"

#include <QJsonDocument>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One goods record as the gateway sends it: ids, Chinese texts, prices,
// counts, a flag, a small list and a nested object.
void AppendItem(QByteArray &json, int i)
{
    static const char *const kColours[] = {"红色", "深空灰", "海军蓝", "象牙白"};
    json += "{\"wareId\":" + QByteArray::number(1000000000000LL + i * 7919LL) + ",\"skuCode\":\"SKU-"
            + QByteArray::number(i) + "\",\"title\":\"橙岭 " + kColours[i % 4] + "款 保温杯 500ml Model "
            + QByteArray::number(i % 97) + "\",\"price\":" + QByteArray::number(9.99 + (i % 500) * 0.37, 'f', 2)
            + ",\"marketPrice\":" + QByteArray::number(19.9 + (i % 300) * 0.5, 'f', 2)
            + ",\"stock\":" + QByteArray::number(i % 1000) + ",\"onSale\":" + (i % 3 ? "true" : "false")
            + ",\"tags\":[\"新品\",\"包邮\",\"tag\\u00e9" + QByteArray::number(i % 13) + "\"],\"shop\":{\"id\":"
            + QByteArray::number(88 + i % 5) + ",\"name\":\"橙岭旗舰店\",\"score\":4.85},\"remark\":null}";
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

bool ReadWithQxJsonParser(const QByteArray &reply)
{
    // Parsing is in place: each round works on its own copy, as a caller
    // that keeps the reply would.
    QByteArray text = reply;
    Zentrova::utils::QxJsonParser parser;
    QVariant result;
    const bool read = parser.Parse(text, result, true);
    benchmark::DoNotOptimize(result);
    return read;
}

bool ReadWithQJsonDocument(const QByteArray &reply)
{
    QJsonParseError error;
    const QVariant result = QJsonDocument::fromJson(reply, &error).toVariant();
    benchmark::DoNotOptimize(result);
    return error.error == QJsonParseError::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    // Rounds enough for a median that holds still: about two seconds of
    // each reader per size, in turns of a tenth of a second or more. A 10 MB
    // round takes that long on its own: one round a turn, and twice the
    // turns, so that a swing of the machine's load, which lasts seconds,
    // reaches both readers' rounds alike.
    const struct
    {
        std::string name;
        int bytes;
        int turns;
        int blockRounds;
    } sizes[] = {{"100KB", 100 * 1024, 20, 60}, {"1MB", 1024 * 1024, 20, 6}, {"10MB", 10 * 1024 * 1024, 20, 1}};
    for (const auto &size : sizes) {
        const QByteArray reply = MakeReply(size.bytes);
        TurnsBench::Add(
            "InTurns/" + size.name,
            {size.name + " reply, QxJsonParser / QJsonDocument", 0.5, InTurns::ThreadCpu, size.turns, size.blockRounds},
            [reply] { return ReadWithQxJsonParser(reply); }, [reply] { return ReadWithQJsonDocument(reply); });
    }
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
