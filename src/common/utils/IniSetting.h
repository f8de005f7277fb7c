#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>

namespace Zentrova {
namespace utils {

// Group-and-key access to one ini file kept in UTF-8. Values are text (see
// IniTextFormat): one that Qt would decode into an object is refused and
// reads as missing, since ini files may come from outside.
class IniSetting : public QObject
{
    Q_OBJECT

public:
    explicit IniSetting(const QString &fileName, QObject *parent = nullptr);

    // The group-taking calls open the group only for their own read or write.
    QVariant GetValue(const QString &group, const QString &key,
                      const QVariant &defaultValue = QVariant());
    // The value as text without surrounding blanks, as our deployment files are
    // read; defaultText (trimmed too) when the key is missing or refused.
    QString GetText(const QString &group, const QString &key, const QString &defaultText = QString());
    void SetValue(const QString &group, const QString &key, const QVariant &value);
    void RemoveKey(const QString &group, const QString &key);

    void BeginGroup(const QString &group);
    void EndGroup();
    QVariant CurrentValue(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void SetCurrentValue(const QString &key, const QVariant &value);
    // Every key below the open group, "group/key" for nested ones.
    QStringList AllKeys() const;

    bool IsWritable() const;
    // Writes what was set to the file now; false when the file did not take it.
    bool Sync();

private:
    QSettings m_settings;
};

} // namespace utils
} // namespace Zentrova
