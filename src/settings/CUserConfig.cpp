#include "settings/CUserConfig.h"

#include "settings/ColumnLayout.h"

#include "common/utils/DatabaseLoader.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"

namespace zentrova {
namespace settings {

namespace {

const QString kOrder = QStringLiteral("Order");
const QString kDownloadOption = QStringLiteral("DownloadOption");
const QString kAutoDownloadOrder = QStringLiteral("AutoDownloadOrder");
const QString kOrderColumnOrder = QStringLiteral("OrderColumnOrder");
const QString kMainPanelOption = QStringLiteral("MainPanelOption");
const QString kMainPanelCloseOption = QStringLiteral("MainPanelCloseOption");
const QString kQuitOption = QStringLiteral("QuitOption");
const QString kGuaranteeValue = QStringLiteral("GuaranteeValue");
const QString kHasLimitValue = QStringLiteral("HasLimitValue");
const QString kLowerValue = QStringLiteral("LowerValue");
const QString kUpperValue = QStringLiteral("UpperValue");
const QString kZentrova = QStringLiteral("Zentrova");
const QString kVersion = QStringLiteral("Version");
const QString kTemplates = QStringLiteral("TemplatesImportExport");
const QString kTemplatesPath = QStringLiteral("TemplatesImportExportPath");
const QString kWare = QStringLiteral("Ware");
const QString kWareColumnOrder = QStringLiteral("WareColumnOrder");
const QString kUserGeneral = QStringLiteral("General");
const QString kAutoLogin = QStringLiteral("AutoLogin");

// Reached by name like every other module does, so the flag follows the
// database library that the shell loaded; null when it cannot be reached.
QSharedPointer<Zentrova::database::SystemDb> SystemDatabase()
{
    Zentrova::database::DatabaseManage *manage = Zentrova::utils::DatabaseLoader::Instance()->GetManage();
    return manage ? manage->GetSystemDb() : QSharedPointer<Zentrova::database::SystemDb>();
}

} // namespace

CUserConfig &CUserConfig::Instance()
{
    static CUserConfig config;
    return config;
}

CUserConfig::CUserConfig() = default;

CUserConfig::~CUserConfig() = default;

void CUserConfig::ReadSettings()
{
    m_orderColumnInfo.clear();
    m_wareColumnInfo.clear();
    ReadAutoLogin();
    ReadOptions();
    ReadColumnLayouts();
}

void CUserConfig::ReadAutoLogin()
{
    const QSharedPointer<Zentrova::database::SystemDb> systemDb = SystemDatabase();
    if (systemDb)
        systemDb->GetAutoLogin(Name(), m_autoLogin); // an account without a row keeps the flag
}

void CUserConfig::ReadOptions()
{
    m_downloadOption = GetNumItem(kOrder, kDownloadOption, 1);
    m_autoDownloadOrder = GetNumItem(kOrder, kAutoDownloadOrder, 1) != 0;
    m_mainPanelCloseOption = GetNumItem(kMainPanelOption, kMainPanelCloseOption, 1) != 0;
    m_quitOption = GetNumItem(kMainPanelOption, kQuitOption, 0) != 0;
    m_hasLimitValue = GetNumItem(kGuaranteeValue, kHasLimitValue, 0) != 0;
    m_lowerValue = GetFloatItem(kGuaranteeValue, kLowerValue, -1.0f);
    m_upperValue = GetFloatItem(kGuaranteeValue, kUpperValue, -1.0f);
    m_version = GetStrItem(kZentrova, kVersion, QStringLiteral("1.0.0.0"));
    m_templatesPath = GetStrItem(kTemplates, kTemplatesPath);
}

void CUserConfig::ReadColumnLayouts()
{
    m_orderColumnInfo = ParseColumnLayout(GetStrItem(kOrder, kOrderColumnOrder));
    m_wareColumnInfo = ParseColumnLayout(GetStrItem(kWare, kWareColumnOrder));
}

bool CUserConfig::GetAutoLogin() const
{
    return m_autoLogin;
}

int CUserConfig::GetDownloadOrderOption() const
{
    return m_downloadOption;
}

bool CUserConfig::GetAutoDownloadOrder() const
{
    return m_autoDownloadOrder;
}

bool CUserConfig::GetMainPanelCloseOption() const
{
    return m_mainPanelCloseOption;
}

bool CUserConfig::GetQuitOption() const
{
    return m_quitOption;
}

bool CUserConfig::GetHasLimitValue() const
{
    return m_hasLimitValue;
}

float CUserConfig::GetLowerValue() const
{
    return m_lowerValue;
}

float CUserConfig::GetUpperValue() const
{
    return m_upperValue;
}

QString CUserConfig::GetVersion() const
{
    return m_version;
}

QString CUserConfig::GetTemplatesFilePath() const
{
    return m_templatesPath;
}

QVector<_tagColumnInfo> CUserConfig::GetOrderColumnInfo() const
{
    return m_orderColumnInfo;
}

QVector<_tagColumnInfo> CUserConfig::GetWareColumnInfo() const
{
    return m_wareColumnInfo;
}

bool CUserConfig::SetAutoLogin(bool autoLogin)
{
    const QSharedPointer<Zentrova::database::SystemDb> systemDb = SystemDatabase();
    if (!systemDb || !systemDb->SetAutoLogin(Name(), autoLogin))
        return false;
    m_autoLogin = autoLogin;
    // Announced like a store entry so that the settings pages refresh alike.
    emit signalSettingsChanged(kUserGeneral, kAutoLogin);
    return true;
}

bool CUserConfig::SetDownloadOrderOption(int option)
{
    m_downloadOption = option;
    return SetItem(kOrder, kDownloadOption, option);
}

bool CUserConfig::SetAutoDownloadOrder(bool autoDownload)
{
    return SetFlag(m_autoDownloadOrder, autoDownload, kOrder, kAutoDownloadOrder);
}

bool CUserConfig::SetMainPanelCloseOption(bool ask)
{
    return SetFlag(m_mainPanelCloseOption, ask, kMainPanelOption, kMainPanelCloseOption);
}

bool CUserConfig::SetQuitOption(bool quit)
{
    return SetFlag(m_quitOption, quit, kMainPanelOption, kQuitOption);
}

bool CUserConfig::SetHasLimitValue(bool hasLimit)
{
    return SetFlag(m_hasLimitValue, hasLimit, kGuaranteeValue, kHasLimitValue);
}

bool CUserConfig::SetLowerValue(float value)
{
    m_lowerValue = value;
    return SetItem(kGuaranteeValue, kLowerValue, value);
}

bool CUserConfig::SetUpperValue(float value)
{
    m_upperValue = value;
    return SetItem(kGuaranteeValue, kUpperValue, value);
}

bool CUserConfig::SetVersion(const QString &version)
{
    m_version = version;
    return SetItem(kZentrova, kVersion, version);
}

bool CUserConfig::SetTemplatesImportExportPath(const QString &path)
{
    m_templatesPath = path;
    return SetItem(kTemplates, kTemplatesPath, path);
}

bool CUserConfig::SetOrderColumnInfo(const QVector<_tagColumnInfo> &layout)
{
    return SetColumnLayout(m_orderColumnInfo, layout, kOrder, kOrderColumnOrder);
}

bool CUserConfig::SetWareColumnInfo(const QVector<_tagColumnInfo> &layout)
{
    return SetColumnLayout(m_wareColumnInfo, layout, kWare, kWareColumnOrder);
}

bool CUserConfig::SetFlag(bool &member, bool value, const QString &section, const QString &field)
{
    member = value;
    return SetItem(section, field, value ? 1 : 0);
}

bool CUserConfig::SetColumnLayout(QVector<_tagColumnInfo> &member, const QVector<_tagColumnInfo> &layout,
                                  const QString &section, const QString &field)
{
    member = layout;
    return SetItem(section, field, SerializeColumnLayout(layout));
}

} // namespace settings
} // namespace zentrova
