/*
 * Gives each requested picture its own CheckedImageResponse and keeps one table, shared by the
 * whole process, from picture id to refusal reason. Responses fill the table and Refusal reads it,
 * both under the same lock.
 */
#include "common/core/ui/CheckedImageProvider.h"

#include "common/core/ui/CheckedImageResponse.h"

#include <QHash>
#include <QMutex>
#include <QUrl>

namespace Zentrova {
namespace core {
namespace ui {

const char CheckedImageProvider::kName[] = "checked";

namespace {

QMutex &RefusalsLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, QString> &Refusals()
{
    static QHash<QString, QString> refusals;
    return refusals;
}

} // namespace

QQuickImageResponse *CheckedImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new CheckedImageResponse(id, requestedSize);
}

// The id as the engine hands it to the provider.
QString CheckedImageProvider::Refusal(const QUrl &source)
{
    const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    QMutexLocker locker(&RefusalsLock());
    return Refusals().value(id);
}

void CheckedImageProvider::KeepRefusal(const QString &id, const QString &reason)
{
    QMutexLocker locker(&RefusalsLock());
    Refusals().insert(id, reason);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
