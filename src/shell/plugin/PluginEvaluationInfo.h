#pragma once

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace Plugin {

// A plug-in's rating summary as the service server sends it.
struct PluginEvaluationInfo
{
    // Whether the merchant may rate the plug-in now.
    bool canEvaluation = false;
    // The average score as sent; read as a number where it is shown.
    QString score;
    int useCount = 0;
};

typedef QSharedPointer<PluginEvaluationInfo> PluginEvaluationInfoPtr;

} // namespace Plugin
} // namespace Zentrova
