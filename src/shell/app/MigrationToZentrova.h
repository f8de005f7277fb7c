#pragma once

#include <QObject>
#include <QString>

class QFileInfo;

// Takes over the older assistant's data once: moves each user's order and
// goods files into the plug-in folders under users/<uid>/plugin/, deletes the
// older program's files from the application folder and records the take-over
// as "PlatFormVersion" = "Zentrova" in the system database's CONFIG table.
// Deletions remove symbolic links themselves and never descend through them.
class MigrationToZentrova : public QObject
{
    Q_OBJECT

public:
    explicit MigrationToZentrova(QObject *parent = nullptr);

    // True when there was nothing to do or every step succeeded.
    bool AssistantMigrationZentrova();
    void ClearTrash();
    // Writes the completion marker when it is still empty.
    void SetMigrated();
    // Messages for the merchant, each ending in a line feed.
    QString GetErrorText() const;

private:
    struct PluginTarget;

    void MigrationUsers();
    void MigrationTradeData(const QString &userDir, const QString &pluginDir);
    void MigrationWareData(const QString &userDir, const QString &pluginDir);
    void MigratePluginData(const QString &userDir, const QString &pluginDir, const PluginTarget &target);
    bool DeleteDir(const QString &dirPath);
    bool DeleteEntry(const QFileInfo &entry);
    bool RemoveFile(const QFileInfo &entry);
    void AppendError(const QString &message);

    QString m_errorText;
    bool m_success = true;
};
