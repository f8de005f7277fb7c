#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zentrova {
namespace settings {

class ISettingProvider;

// Typed front of one settings store: owns the provider chosen at
// initialisation and announces every successful write.
class CAppSettingsBase : public QObject
{
    Q_OBJECT

public:
    enum enumProviderType : int { PROVIDER_INI = 0, PROVIDER_DB = 1 };

    ~CAppSettingsBase() override;

    // The first successful initialisation binds the object for the rest of the
    // process; later calls return true and change nothing.
    virtual bool InitAppSettings(enumProviderType type, const QString &name = QString());
    virtual bool InitUserConfig(enumProviderType type, const QString &userName);
    virtual bool UnInit();

    virtual bool SetItem(const QString &section, const QString &field, float value);
    virtual bool SetItem(const QString &section, const QString &field, int value);
    virtual bool SetItem(const QString &section, const QString &field, const QString &value);

    virtual QString GetStrItem(const QString &section, const QString &field,
                               const QString &defaultValue = QString());
    virtual int GetNumItem(const QString &section, const QString &field, int defaultValue = 0);
    virtual float GetFloatItem(const QString &section, const QString &field, float defaultValue = 0.0f);

signals:
    void signalSettingsChanged(QString strSection, QString strField);

protected:
    CAppSettingsBase();

    // Loads a subclass's cached values; runs once, after the first successful initialisation.
    virtual void ReadSettings();
    // Writes without announcing: for bringing stored values up to date while loading.
    bool StoreItem(const QString &section, const QString &field, const QString &value);
    // The text given to the initialisation (the user name of the user configuration).
    const QString &Name() const;

private:
    bool Init(enumProviderType type, const QString &name, int storeKind);
    bool Announce(const QString &section, const QString &field, bool written);

    std::unique_ptr<ISettingProvider> m_provider;
    QString m_name;
    bool m_initialised = false;
};

} // namespace settings
} // namespace zentrova
