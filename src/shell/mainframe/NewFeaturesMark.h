#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// The merchant's answer to a plug-in's new-version introduction, kept in the
// application settings under [Plugin] as "<plug-in id>=<version>_0" (do not
// remind again) or "<version>_1" (remind again).
class NewFeaturesMark
{
public:
    static QString Value(const QString &version, bool dontPrompt);
    // False when the settings store did not take it.
    static bool Store(int pluginId, const QString &version, bool dontPrompt);
    // True when the stored answer is "do not remind" for this very version,
    // letters compared without case.
    static bool Suppresses(const QString &stored, const QString &version);
    static bool IsSuppressed(int pluginId, const QString &version);
};

} // namespace mainframe
} // namespace Zentrova
