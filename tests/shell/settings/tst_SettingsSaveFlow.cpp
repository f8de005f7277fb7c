/*
 * Drives SettingsSaveFlow without any widgets. Each test registers pages as pairs of callbacks,
 * one that saves and reports success and one that resets, and reads the outcome from captured
 * counters. OnEdited() marks the flow as edited, after which Save() runs the save callbacks or
 * Discard() the reset callbacks, and EditedChanged reports the flag's changes to a spy.
 */
#include "shell/settings/SettingsSaveFlow.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::mainframe::SettingsSaveFlow;

class tst_SettingsSaveFlow : public QObject
{
    Q_OBJECT

private slots:
    void nothingEditedSavesNothing();
    void savesPagesInOrder();
    void firstFailureStopsAndKeepsTheEdit();
    void discardResetsEveryPage();
};

void tst_SettingsSaveFlow::nothingEditedSavesNothing()
{
    SettingsSaveFlow flow;
    int applied = 0;
    // The callback would count itself and succeed, so a count of 0 shows that Save() returns true
    // without calling pages when nothing was edited.
    flow.AddPage([&applied] { return ++applied > 0; }, [] {});
    QVERIFY(flow.Save());
    QCOMPARE(applied, 0);
}

void tst_SettingsSaveFlow::savesPagesInOrder()
{
    SettingsSaveFlow flow;
    QStringList calls;
    flow.AddPage([&calls] { calls << QStringLiteral("general"); return true; }, [] {});
    flow.AddPage([&calls] { calls << QStringLiteral("network"); return true; }, [] {});
    QSignalSpy edited(&flow, &SettingsSaveFlow::EditedChanged);
    flow.OnEdited();
    QVERIFY(flow.IsEdited());
    QVERIFY(flow.Save());
    QCOMPARE(calls, (QStringList{QStringLiteral("general"), QStringLiteral("network")}));
    QVERIFY(!flow.IsEdited());
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.at(0).first().toBool(), true);
    QCOMPARE(edited.at(1).first().toBool(), false);
}

void tst_SettingsSaveFlow::firstFailureStopsAndKeepsTheEdit()
{
    SettingsSaveFlow flow;
    // Captured by reference, so the same registered page can refuse the first Save() and accept
    // the second.
    bool generalSaves = false;
    int networkSaves = 0;
    flow.AddPage([&generalSaves] { return generalSaves; }, [] {});
    flow.AddPage([&networkSaves] { ++networkSaves; return true; }, [] {});
    flow.OnEdited();
    QVERIFY(!flow.Save());
    QCOMPARE(networkSaves, 0);
    QVERIFY(flow.IsEdited());
    generalSaves = true;
    QVERIFY(flow.Save());
    QCOMPARE(networkSaves, 1);
}

void tst_SettingsSaveFlow::discardResetsEveryPage()
{
    SettingsSaveFlow flow;
    int resets = 0;
    flow.AddPage([] { return true; }, [&resets] { ++resets; });
    flow.AddPage([] { return true; }, [&resets] { ++resets; });
    flow.OnEdited();
    // Created after OnEdited(), so the one signal it counts is the change back to false.
    QSignalSpy edited(&flow, &SettingsSaveFlow::EditedChanged);
    flow.Discard();
    QCOMPARE(resets, 2);
    QVERIFY(!flow.IsEdited());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toBool(), false);
}

QTEST_GUILESS_MAIN(tst_SettingsSaveFlow)
#include "tst_SettingsSaveFlow.moc"
