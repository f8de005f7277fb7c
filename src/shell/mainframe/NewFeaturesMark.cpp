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

} // namespace mainframe
} // namespace Zentrova
