/*
 * Wraps a QSettings object opened with the IniTextFormat format, so reads and writes go through
 * that parser and writer. There are two ways in: calls that name their group and close it again,
 * and calls that work in the group opened by BeginGroup until EndGroup. Both share the group stack
 * of m_settings.
 */
#include "common/utils/IniSetting.h"

#include "common/utils/IniTextFormat.h"

namespace Zentrova {
namespace utils {

IniSetting::IniSetting(const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_settings(fileName, IniTextFormat::Format())
{
}

QVariant IniSetting::GetValue(const QString &group, const QString &key, const QVariant &defaultValue)
{
    // Groups nest: while BeginGroup("a") is in force, GetValue("b", "k") reads a/b/k.
    m_settings.beginGroup(group);
    const QVariant value = m_settings.value(key, defaultValue);
    m_settings.endGroup();
    return value;
}

QString IniSetting::GetText(const QString &group, const QString &key, const QString &defaultText)
{
    return GetValue(group, key, defaultText).toString().trimmed();
}

void IniSetting::SetValue(const QString &group, const QString &key, const QVariant &value)
{
    m_settings.beginGroup(group);
    m_settings.setValue(key, value);
    m_settings.endGroup();
}

void IniSetting::RemoveKey(const QString &group, const QString &key)
{
    m_settings.beginGroup(group);
    // QSettings also removes keys nested below this one, and an empty key clears the whole group.
    m_settings.remove(key);
    m_settings.endGroup();
}

void IniSetting::BeginGroup(const QString &group)
{
    m_settings.beginGroup(group);
}

void IniSetting::EndGroup()
{
    m_settings.endGroup();
}

QVariant IniSetting::CurrentValue(const QString &key, const QVariant &defaultValue) const
{
    return m_settings.value(key, defaultValue);
}

void IniSetting::SetCurrentValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
}

QStringList IniSetting::AllKeys() const
{
    return m_settings.allKeys();
}

bool IniSetting::IsWritable() const
{
    return m_settings.isWritable();
}

bool IniSetting::Sync()
{
    m_settings.sync();
    // sync() returns nothing; a failure shows only in status().
    return m_settings.status() == QSettings::NoError;
}

} // namespace utils
} // namespace Zentrova
