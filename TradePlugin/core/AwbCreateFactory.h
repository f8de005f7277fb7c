#pragma once

#include "TradePlugin/core/ScriptHostClient.h"

#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

// The waybill-number rule of one waybill template: its scrambled script
// "AwbEngine", read once and run in a host process of its own (one a
// factory before left with a fresh engine, or a new one), answers
// whether a number is valid and which number follows it. Every failure
// answers false or an empty number and is logged on "trade". A call that
// spends more than the time limit of CPU time or exhausts the host's memory
// ends the host and fails the same way; the next call runs against the
// script evaluated afresh. A script whose top level does so is not run
// again. The script runs only when a caller asks, once per call: its
// globals then hold what the calls asked so far did, and nothing more.
class AwbCreateFactory
{
public:
    static constexpr int DefaultTimeLimitMs = 2000;
    // Far above any template's script: a larger file is refused unread.
    static constexpr qint64 MaxScriptBytes = qint64(1) << 20;

    // The script of the user's template folder FindWaybillTemplateFolder
    // finds for the name. An empty name, or one that is no plain folder name,
    // gives a factory without a script. The current user's template folder is
    // seeded from the installed one when it is missing.
    explicit AwbCreateFactory(const QString &templateName);
    ~AwbCreateFactory();

    bool CheckValidity(const QString &waybill);
    QString CreateAwb(const QString &waybill);

    // How much CPU time a script call may spend: config/waybilltemplates.ini's
    // [AwbEngine] timelimitms, DefaultTimeLimitMs when unset or not positive.
    static int ConfiguredTimeLimitMs();
    // Why an order of a run along the numbers gets none: CreateAwb gave an
    // empty number after the one before.
    static QString NoNextNumberText(qint64 orderId);
    // The file's bytes scrambled or unscrambled, which is the same step.
    static QByteArray Scramble(const QByteArray &bytes);

private:
    void LoadScript();
    bool ReadScriptFile();
    // False when the script's top level failed its host: no script then.
    bool EvaluateScript();
    // The global function called with the number: "other" without a script.
    ScriptHostClient::Answer CallScript(const QString &function, const QString &waybill);
    void LogFailure(const ScriptHostClient::Answer &answer) const;

    QString m_scriptPath;
    QString m_templateName;
    // Once a script is read and as long as its top level can run.
    std::unique_ptr<ScriptHostClient> m_host;
    QString m_script;
};

} // namespace trade
} // namespace Zentrova
