// The category attribute editor on a category of 60 attributes, among them a
// brand of 20 000 values and a multiple choice of 200: building it, then its
// values refreshed for 100 items of the category. The reference shows the
// same entries in a plain QTreeWidget with one filled QComboBox per attribute
// and selects each item's entries with setCurrentIndex.

#include "BenchReport.h"
#include "RatioReporter.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/commands/CategoryAttributeTexts.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::CategoryAttributeTexts;
using Zentrova::ware::CatsLoader;

namespace {

const qint64 kCid = 9900;
const qint64 kBrandAid = 5000;
const qint64 kMultipleAid = 5001;
const int kAttributes = 60;
const int kBrandValues = 20000;
const int kMultipleValues = 200;
const int kPlainValues = 12;
const int kItems = 100;

QList<CATEGORY_ATT_ITEM> g_items;
QStringList g_stored;
double g_oursRefreshMs = 0;

CategoryFixture::Attribute AttributeOf(int index)
{
    const qint64 aid = kBrandAid + index;
    CategoryFixture::Attribute attribute{aid, QStringLiteral("属性%1").arg(index), index == 1 ? 2 : 1, index % 3 == 0,
                                         1 + index % 3};
    const int values = index == 0 ? kBrandValues : index == 1 ? kMultipleValues : kPlainValues;
    for (int v = 0; v < values; ++v)
        attribute.values << CategoryFixture::AttValue{aid * 100000 + v, QStringLiteral("属性值%1").arg(v)};
    if (index == 0)
        attribute.features = QStringLiteral("erpAttType:KZSX;brand:1;");
    return attribute;
}

// Item i chooses the i-th value of each attribute and three of the multiple choice.
QString StoredOf(int item)
{
    QStringList entries;
    for (int index = 0; index < kAttributes; ++index) {
        const qint64 aid = kBrandAid + index;
        const int values = index == 0 ? kBrandValues : index == 1 ? kMultipleValues : kPlainValues;
        QString entry = QStringLiteral("%1:%2").arg(aid).arg(aid * 100000 + (item * 37) % values);
        if (aid == kMultipleAid)
            entry += QStringLiteral(",%1,%2").arg(aid * 100000 + item).arg(aid * 100000 + item + 50);
        entries << entry;
    }
    return entries.join(QLatin1Char('|'));
}

bool WriteCategory()
{
    QList<CategoryFixture::Attribute> attributes;
    for (int index = 0; index < kAttributes; ++index)
        attributes << AttributeOf(index);
    QMap<int, QString> groups{{1, "基本信息"}, {2, "规格参数"}, {3, "其他"}};
    if (!CategoryFixture::WriteAttributes(kCid, attributes, groups))
        return false;
    QMap<qint64, ATT_GROUP_INFO> read;
    if (!CatsLoader::Instance()->GetCatAttributes(kCid, g_items, read) || g_items.size() != kAttributes)
        return false;
    for (int item = 0; item < kItems; ++item)
        g_stored << StoredOf(item);
    return true;
}

void Settle()
{
    QCoreApplication::processEvents();
}

std::unique_ptr<CategoryAttributeBrowser> BuildOurs()
{
    std::unique_ptr<CategoryAttributeBrowser> browser(new CategoryAttributeBrowser);
    browser->resize(500, 700);
    browser->SetCategory(kCid, g_stored.first(), QString(), QString());
    browser->show();
    Settle();
    return browser;
}

struct Reference
{
    std::unique_ptr<QTreeWidget> tree{new QTreeWidget};
    QList<QComboBox *> combos;
};

std::unique_ptr<Reference> BuildReference()
{
    std::unique_ptr<Reference> reference(new Reference);
    reference->tree->resize(500, 700);
    for (const CATEGORY_ATT_ITEM &item : g_items) {
        auto *row = new QTreeWidgetItem(reference->tree.get(), {item.name});
        auto *combo = new QComboBox;
        QStringList names{QString()};
        for (const CATEGORY_ATT_VALUE &value : item.values)
            names << value.name;
        combo->addItems(names);
        reference->tree->setItemWidget(row, 1, combo);
        reference->combos << combo;
    }
    reference->tree->show();
    Settle();
    return reference;
}

template <typename Build>
void Building(benchmark::State &state, Build build)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto built = build();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void BuildingOurs(benchmark::State &state)
{
    Building(state, BuildOurs);
}

void BuildingReference(benchmark::State &state)
{
    Building(state, BuildReference);
}

void RefreshOurs(benchmark::State &state)
{
    std::unique_ptr<CategoryAttributeBrowser> browser = BuildOurs();
    QElapsedTimer timer;
    timer.start();
    int refreshed = 0;
    for (auto _ : state) {
        for (const QString &stored : g_stored) {
            browser->SetCategory(kCid, stored, QString(), QString());
            Settle();
            ++refreshed;
        }
    }
    g_oursRefreshMs = timer.nsecsElapsed() / 1e6 / qMax(1, refreshed);
}

void RefreshReference(benchmark::State &state)
{
    std::unique_ptr<Reference> reference = BuildReference();
    for (auto _ : state) {
        for (const QString &stored : g_stored) {
            CategoryAttributeTexts::ValueTable values;
            CategoryAttributeTexts::TextTable texts;
            CategoryAttributeTexts::AnalysisAttvalues(values, texts, stored, QString(), QString());
            for (int i = 0; i < g_items.size(); ++i)
                reference->combos.at(i)->setCurrentIndex(
                    CategoryAttributeTexts::ChoiceEntry(g_items.at(i).values, values.value(g_items.at(i).aid)));
            Settle();
        }
    }
}

void Register()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BuildOurs", BuildingOurs)->Unit(ms)->Iterations(5)->UseManualTime();
    benchmark::RegisterBenchmark("BuildReference", BuildingReference)->Unit(ms)->Iterations(5)->UseManualTime();
    benchmark::RegisterBenchmark("RefreshOurs", RefreshOurs)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("RefreshReference", RefreshReference)->Unit(ms)->Iterations(3);
}

void PrintFigures(const RatioReporter &reporter)
{
    reporter.PrintRatios("BuildOurs", "BuildReference", "Building 60 attributes", "ours", 1.5);
    double ratio = 0;
    if (reporter.Ratio("RefreshOurs", "RefreshReference", ratio))
        BenchReport::Ratio("Refreshing 100 attribute items", "", ratio, 1.2);
    else
        BenchReport::Failed("Refreshing 100 attribute items", "a side did not run");
    BenchReport::Bound("Refreshing, ours per item", g_oursRefreshMs, "ms", 5);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zentrova::test::WareDbEnv env;
    if (!env.IsValid() || !WriteCategory())
        return 1;
    Register();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
