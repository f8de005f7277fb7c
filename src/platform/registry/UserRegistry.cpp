#include "platform/registry/UserRegistry.h"

#include <QSettings>
#include <QVariant>

namespace Zentrova {
namespace registry {

namespace {

const char kStoreName[] = "zeltroZentrova";

} // namespace

QString UserRegistry::Value(const QString &name)
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kStoreName));
    const QVariant value = store.value(name);
    // An edited file may hold "@Variant(...)": that is never taken for a flag.
    return value.type() == QVariant::String ? value.toString() : QString();
}

bool UserRegistry::SetValue(const QString &name, const QString &value)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kStoreName));
    store.setValue(name, value);
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace registry
} // namespace Zentrova
