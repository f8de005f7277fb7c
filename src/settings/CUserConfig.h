#pragma once

#include "settings/CAppSettingsBase.h"
#include "settings/SettingValue.h"
#include "common/utils/_tagColumnInfo.h"

#include <QVector>

namespace zentrova {
namespace settings {

// The logged-in user's configuration: close behaviour of the main window,
// order download options, insured-value limits, the templates folder and the
// goods and order table layouts. The automatic-login flag lives in the
// account's row of the system database.
class CUserConfig : public CAppSettingsBase
{
    Q_OBJECT

public:
    static CUserConfig &Instance();
    ~CUserConfig() override;

    bool GetAutoLogin() const;
    int GetDownloadOrderOption() const;
    bool GetAutoDownloadOrder() const;
    bool GetMainPanelCloseOption() const;
    bool GetQuitOption() const;
    bool GetHasLimitValue() const;
    float GetLowerValue() const;
    float GetUpperValue() const;
    QString GetVersion() const;
    QString GetTemplatesFilePath() const;
    // Copies: a layout held by a caller stays valid whatever the object does later.
    QVector<_tagColumnInfo> GetOrderColumnInfo() const;
    QVector<_tagColumnInfo> GetWareColumnInfo() const;

    // Changes the flag only when the system database took it.
    bool SetAutoLogin(bool autoLogin);
    // Each of these keeps the new value also when the write fails.
    bool SetDownloadOrderOption(int option);
    bool SetAutoDownloadOrder(bool autoDownload);
    bool SetMainPanelCloseOption(bool ask);
    bool SetQuitOption(bool quit);
    bool SetHasLimitValue(bool hasLimit);
    bool SetLowerValue(float value);
    bool SetUpperValue(float value);
    bool SetVersion(const QString &version);
    bool SetTemplatesImportExportPath(const QString &path);
    bool SetOrderColumnInfo(const QVector<_tagColumnInfo> &layout);
    bool SetWareColumnInfo(const QVector<_tagColumnInfo> &layout);

protected:
    void ReadSettings() override;

private:
    CUserConfig();
    void ReadAutoLogin();

    bool m_autoLogin = false;
    SettingValue<int> m_downloadOption;
    SettingValue<bool> m_autoDownloadOrder;
    SettingValue<bool> m_mainPanelCloseOption;
    SettingValue<bool> m_quitOption;
    SettingValue<QVector<_tagColumnInfo>> m_orderColumnInfo;
    SettingValue<QVector<_tagColumnInfo>> m_wareColumnInfo;
    SettingValue<bool> m_hasLimitValue;
    SettingValue<float> m_lowerValue;
    SettingValue<float> m_upperValue;
    SettingValue<QString> m_version;
    SettingValue<QString> m_templatesPath;
};

} // namespace settings
} // namespace zentrova
