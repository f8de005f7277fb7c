#pragma once

#include <QJSEngine>
#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

class ScriptWatchdog;

// The waybill-number rule of one waybill template: its scrambled script
// "AwbEngine", read once into an engine of its own, answers whether a number
// is valid and which number follows it. Every failure answers false or an
// empty number and is logged on "trade"; a call that runs past the time
// limit is interrupted and fails the same way.
class AwbCreateFactory
{
public:
    static constexpr int DefaultTimeLimitMs = 2000;

    // The script of the user's template folder FindWaybillTemplateFolder
    // finds for the name. An empty name, or one that is no plain folder name,
    // gives a factory without a script. The current user's template folder is
    // seeded from the installed one when it is missing.
    explicit AwbCreateFactory(const QString &templateName);
    ~AwbCreateFactory();

    bool CheckValidity(const QString &waybill);
    QString CreateAwb(const QString &waybill);

    // How long a script call may run: config/waybilltemplates.ini's
    // [AwbEngine] timelimitms, DefaultTimeLimitMs when unset or not positive.
    static int ConfiguredTimeLimitMs();
    // The file's bytes scrambled or unscrambled, which is the same step.
    static QByteArray Scramble(const QByteArray &bytes);

private:
    void LoadScript();
    bool ReadScriptFile();
    // The global function called with the number; an error value when the
    // call threw or ran out of time.
    QJSValue CallScript(const char *function, const QString &waybill);

    QString m_scriptPath;
    QString m_templateName;
    QJSEngine m_engine;
    // Held for the factory's life: the engine keeps a handle's page only while
    // one is alive, and a page mapped and unmapped for every call cost more
    // than the call.
    QJSValue m_global;
    // Once a script is read; made after the engine and ended before it.
    std::unique_ptr<ScriptWatchdog> m_watchdog;
    QString m_script;
};

} // namespace trade
} // namespace Zentrova
