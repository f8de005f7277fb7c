#pragma once

#include "settings/ISettingProvider.h"

#include <QSharedPointer>

namespace Zentrova {
namespace database {
class SettingsInterface;
}
} // namespace Zentrova

namespace zentrova {
namespace settings {

// Keeps a store in a settings database of the database manager, every value as text.
class CDBSettingProvider : public ISettingProvider
{
public:
    CDBSettingProvider();
    ~CDBSettingProvider() override;

    // The user's file is the one of the user the database manager was given;
    // userName is not used.
    bool Init(int storeKind, const QString &userName) override;

    bool SetItem(const QString &section, const QString &field, float value) override;
    bool SetItem(const QString &section, const QString &field, int value) override;
    bool SetItem(const QString &section, const QString &field, const QString &value) override;

    QString GetStrItem(const QString &section, const QString &field, const QString &defaultValue) override;
    int GetNumItem(const QString &section, const QString &field, int defaultValue) override;
    float GetFloatItem(const QString &section, const QString &field, float defaultValue) override;

private:
    // The stored text; empty for a missing entry, an empty one or a failed read.
    QString Stored(const QString &section, const QString &field);

    QSharedPointer<Zentrova::database::SettingsInterface> m_db;
};

} // namespace settings
} // namespace zentrova
