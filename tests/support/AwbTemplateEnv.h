#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// An application folder of its own for the waybill templates: the user's
// and the installed templates folders, with scripts written scrambled as
// the templates ship them.
class AwbTemplateEnv
{
public:
    // Adds one to the digits of a number such as DEMO000100; valid are "DEMO"
    // and six digits.
    static const QByteArray DemoScript;
    // DemoScript's numbers up to DEMO000101, then an empty string: a
    // template's numbers run out.
    static const QByteArray RunOutScript;

    // RunOutScript with last, a script expression, as the number after
    // DEMO000101: the numbers run out into nothing or into blanks.
    static QByteArray RunOutScriptEnding(const QByteArray &last);
    // The ways a script's numbers run out, as script expressions: null, an
    // empty string, blanks and a tab.
    static QList<QByteArray> RunOutEndings();
    // The QByteArray data column "last" with a row for each of them.
    static void AddRunOutEndings();

    AwbTemplateEnv();
    ~AwbTemplateEnv();

    bool IsValid() const { return m_dir.isValid(); }
    QString UserTemplatesDir() const;
    QString SystemTemplatesDir() const;
    // dir/name/AwbEngine holding the script scrambled; false when not written.
    static bool WriteScript(const QString &dir, const QString &name, const QByteArray &script);
    // The scripts' time limit in the config folder, written as it stands.
    static bool WriteTimeLimit(const QByteArray &value);

private:
    QTemporaryDir m_dir;
};

} // namespace test
} // namespace Zentrova
