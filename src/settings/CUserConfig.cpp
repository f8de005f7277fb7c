/*
 * Caches one user's configuration in SettingValue members and writes changes through to the store
 * behind CAppSettingsBase. InitUserConfig must succeed first: it leads to ReadSettings, which
 * loads the members once, and from then on getters answer from memory. The automatic-login flag
 * takes its own path through the system database, keyed by the user name given to the
 * initialisation.
 */
#include "settings/CUserConfig.h"

#include "database/DatabaseManage.h"
#include "database/SystemDb.h"

namespace zentrova {
namespace settings {

namespace {

// The constructor copies these strings, so Instance() must not be called before this file's static
// objects have been initialised.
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

// Asked for at each use and possibly null, so both callers test it.
QSharedPointer<Zentrova::database::SystemDb> SystemDatabase()
{
    return Zentrova::database::DatabaseManage::Instance()->GetSystemDb();
}

} // namespace

CUserConfig &CUserConfig::Instance()
{
    // Built on the first call and kept until the process ends; as initialisation binds once, it
    // serves a single user.
    static CUserConfig config;
    return config;
}

// Ties each setting to its section, key and default without reading anything; SettingValue only
// keeps the reference to the object still being built. Until Load runs, GetLowerValue() gives 0,
// and after loading a store without that entry it gives -1.
CUserConfig::CUserConfig()
    : m_downloadOption(*this, kOrder, kDownloadOption, 1)
    , m_autoDownloadOrder(*this, kOrder, kAutoDownloadOrder, true)
    , m_mainPanelCloseOption(*this, kMainPanelOption, kMainPanelCloseOption, true)
    , m_quitOption(*this, kMainPanelOption, kQuitOption, false)
    , m_orderColumnInfo(*this, kOrder, kOrderColumnOrder)
    , m_wareColumnInfo(*this, kWare, kWareColumnOrder)
    , m_hasLimitValue(*this, kGuaranteeValue, kHasLimitValue, false)
    , m_lowerValue(*this, kGuaranteeValue, kLowerValue, -1.0f)
    , m_upperValue(*this, kGuaranteeValue, kUpperValue, -1.0f)
    , m_version(*this, kZentrova, kVersion, QStringLiteral("1.0.0.0"))
    , m_templatesPath(*this, kTemplates, kTemplatesPath)
{
}

CUserConfig::~CUserConfig() = default;

// Called by Init once the provider is open and the name is set; loading announces nothing.
void CUserConfig::ReadSettings()
{
    ReadAutoLogin();
    m_downloadOption.Load();
    m_autoDownloadOrder.Load();
    m_mainPanelCloseOption.Load();
    m_quitOption.Load();
    m_hasLimitValue.Load();
    m_lowerValue.Load();
    m_upperValue.Load();
    m_version.Load();
    m_templatesPath.Load();
    m_orderColumnInfo.Load();
    m_wareColumnInfo.Load();
}

void CUserConfig::ReadAutoLogin()
{
    // Without a system database the flag keeps its initial false.
    const QSharedPointer<Zentrova::database::SystemDb> systemDb = SystemDatabase();
    if (systemDb)
        systemDb->GetAutoLogin(Name(), m_autoLogin); // an account without a row keeps the flag
}

bool CUserConfig::GetAutoLogin() const
{
    return m_autoLogin;
}

// Like the getters below, answers from the cache. The inherited SetItem writes the store but
// leaves the cache as it was, so changes to these settings belong in the setters of this class.
int CUserConfig::GetDownloadOrderOption() const
{
    return m_downloadOption.Get();
}

bool CUserConfig::GetAutoDownloadOrder() const
{
    return m_autoDownloadOrder.Get();
}

bool CUserConfig::GetMainPanelCloseOption() const
{
    return m_mainPanelCloseOption.Get();
}

bool CUserConfig::GetQuitOption() const
{
    return m_quitOption.Get();
}

bool CUserConfig::GetHasLimitValue() const
{
    return m_hasLimitValue.Get();
}

// Does not depend on GetHasLimitValue(); a caller has to ask for that flag itself.
float CUserConfig::GetLowerValue() const
{
    return m_lowerValue.Get();
}

float CUserConfig::GetUpperValue() const
{
    return m_upperValue.Get();
}

QString CUserConfig::GetVersion() const
{
    return m_version.Get();
}

QString CUserConfig::GetTemplatesFilePath() const
{
    return m_templatesPath.Get();
}

QVector<_tagColumnInfo> CUserConfig::GetOrderColumnInfo() const
{
    return m_orderColumnInfo.Get();
}

QVector<_tagColumnInfo> CUserConfig::GetWareColumnInfo() const
{
    return m_wareColumnInfo.Get();
}

bool CUserConfig::SetAutoLogin(bool autoLogin)
{
    const QSharedPointer<Zentrova::database::SystemDb> systemDb = SystemDatabase();
    if (!systemDb || !systemDb->SetAutoLogin(Name(), autoLogin))
        return false;
    // Set before the signal so that a slot calling GetAutoLogin() sees the new value.
    m_autoLogin = autoLogin;
    // Announced like a store entry so that the settings pages refresh alike.
    emit signalSettingsChanged(kUserGeneral, kAutoLogin);
    return true;
}

// Set caches the option, writes it through SetItem and so announces it; a failed write returns
// false and emits no signal.
bool CUserConfig::SetDownloadOrderOption(int option)
{
    return m_downloadOption.Set(option);
}

bool CUserConfig::SetAutoDownloadOrder(bool autoDownload)
{
    return m_autoDownloadOrder.Set(autoDownload);
}

bool CUserConfig::SetMainPanelCloseOption(bool ask)
{
    return m_mainPanelCloseOption.Set(ask);
}

bool CUserConfig::SetQuitOption(bool quit)
{
    return m_quitOption.Set(quit);
}

bool CUserConfig::SetHasLimitValue(bool hasLimit)
{
    return m_hasLimitValue.Set(hasLimit);
}

bool CUserConfig::SetLowerValue(float value)
{
    return m_lowerValue.Set(value);
}

bool CUserConfig::SetUpperValue(float value)
{
    return m_upperValue.Set(value);
}

bool CUserConfig::SetVersion(const QString &version)
{
    return m_version.Set(version);
}

bool CUserConfig::SetTemplatesImportExportPath(const QString &path)
{
    return m_templatesPath.Set(path);
}

// An empty layout is stored as empty text, which loads again as the default, an empty layout.
bool CUserConfig::SetOrderColumnInfo(const QVector<_tagColumnInfo> &layout)
{
    return m_orderColumnInfo.Set(layout);
}

bool CUserConfig::SetWareColumnInfo(const QVector<_tagColumnInfo> &layout)
{
    return m_wareColumnInfo.Set(layout);
}

} // namespace settings
} // namespace zentrova
