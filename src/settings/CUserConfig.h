#pragma once

#include "settings/CAppSettingsBase.h"
#include "settings/_tagColumnInfo.h"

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
    void ReadOptions();
    void ReadColumnLayouts();
    bool SetFlag(bool &member, bool value, const QString &section, const QString &field);
    bool SetColumnLayout(QVector<_tagColumnInfo> &member, const QVector<_tagColumnInfo> &layout,
                         const QString &section, const QString &field);

    bool m_autoLogin = false;
    int m_downloadOption = 0;
    bool m_autoDownloadOrder = false;
    bool m_mainPanelCloseOption = false;
    bool m_quitOption = false;
    QVector<_tagColumnInfo> m_orderColumnInfo;
    QVector<_tagColumnInfo> m_wareColumnInfo;
    bool m_hasLimitValue = false;
    float m_lowerValue = 0.0f;
    float m_upperValue = 0.0f;
    QString m_version;
    QString m_templatesPath;
};

} // namespace settings
} // namespace zentrova
