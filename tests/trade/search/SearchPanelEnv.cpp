/*
 * Prepares the state that search panels read and hands out one panel at a time. The constructor
 * points the application path at a temporary folder, copies the address file into it and refills
 * the shared company map; Panel sets the user type before it builds the dialog. The map and the
 * user info sit in singletons and outlast this object, while the destructor resets the path
 * override.
 */
#include "SearchPanelEnv.h"

#include "TradePlugin/core/UserInfo.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace test {

namespace {

void AddCompany(int id, const QString &name)
{
    LOGISTICS_INFO info;
    info.logisticsId = id;
    info.logisticsName = name;
    utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(id, info);
}

} // namespace

SearchPanelEnv::SearchPanelEnv()
{
    network::config::OverrideAppDirPath(m_dir.path());
    QDir().mkpath(m_dir.filePath(QStringLiteral("config")));
    // QFile::copy neither creates folders nor overwrites, so mkpath runs first; IsValid reports
    // the result later.
    m_copied = QFile::copy(AppDir() + QStringLiteral("/config/addressList.ini"), AddressFile());
    utils::HubnestHelp::Instance()->GetLogisticsInfo().clear();
    AddCompany(1274, QStringLiteral("京东快递"));
    AddCompany(467, QStringLiteral("顺丰速运"));
    AddCompany(463, QStringLiteral("圆通速递"));
}

SearchPanelEnv::~SearchPanelEnv()
{
    network::config::OverrideAppDirPath(QString());
}

bool SearchPanelEnv::IsValid() const
{
    return m_dir.isValid() && m_copied;
}

QString SearchPanelEnv::AddressFile() const
{
    return m_dir.filePath(QStringLiteral("config/addressList.ini"));
}

trade::AdvancedSearchDialog *SearchPanelEnv::Panel(int userType)
{
    core::plugin::PLUGIN_USER_INFO info;
    info.model = userType;
    trade::UserInfo::Instance()->SetUserInfo(info);
    const QMap<QString, QVariant> states = {{QStringLiteral("等待出库"), 0}, {QStringLiteral("出库成功"), 1},
                                            {QStringLiteral("删除"), 3}, {QStringLiteral("完成"), 10}};
    // Destroys the previous panel, so pointers from an earlier call dangle.
    m_panel.reset(new trade::AdvancedSearchDialog(nullptr, states));
    m_panel->Initialize(userType != 0 && userType != 911);
    m_panel->resize(1180, 61);
    return m_panel.data();
}

} // namespace test
} // namespace Zentrova
