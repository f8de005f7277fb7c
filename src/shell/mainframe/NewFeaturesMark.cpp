/*
 * Keeps one answer per plug-in, bound to the version it was given for, so a new version asks
 * again. Value and Suppresses are the writing and reading side of one text format and have to
 * change together.
 */
#include "shell/mainframe/NewFeaturesMark.h"

#include "settings/CAppSettings.h"

namespace Zentrova {
namespace mainframe {

QString NewFeaturesMark::Value(const QString &version, bool dontPrompt)
{
    return version + (dontPrompt ? QLatin1String("_0") : QLatin1String("_1"));
}

bool NewFeaturesMark::Store(int pluginId, const QString &version, bool dontPrompt)
{
    return zentrova::settings::CAppSettings::Instance().SetPluginNewFeaturesShow(Value(version, dontPrompt),
                                                                                 QString::number(pluginId));
}

bool NewFeaturesMark::Suppresses(const QString &stored, const QString &version)
{
    // The suffix takes two characters, so text this short, empty included, holds no version and
    // suppresses nothing.
    if (stored.size() <= 2)
        return false;
    // "2.1_0" splits into "2.1" and "0": it suppresses version 2.1, but not 2.2, and "2.1_1"
    // suppresses neither.
    const QString storedVersion = stored.left(stored.size() - 2);
    return storedVersion.compare(version, Qt::CaseInsensitive) == 0 && stored.right(1) == QLatin1String("0");
}

bool NewFeaturesMark::IsSuppressed(int pluginId, const QString &version)
{
    const QString stored =
        zentrova::settings::CAppSettings::Instance().GetPluginNewFeaturesShow(QString::number(pluginId));
    return Suppresses(stored, version);
}

} // namespace mainframe
} // namespace Zentrova
