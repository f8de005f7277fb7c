#include "TradePlugin/core/InvoiceTemplateStore.h"

#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"

#include <QDir>

namespace Zentrova {
namespace trade {

InvoiceTemplateStore *InvoiceTemplateStore::Instance()
{
    static InvoiceTemplateStore *store = new InvoiceTemplateStore;
    return store;
}

void InvoiceTemplateStore::GetTemplateNames(QStringList &names)
{
    if (m_templates.isEmpty())
        Reload();
    names.clear();
    for (const INVOICE_TEMPLATE_INFO &info : m_templates)
        names << info.name;
}

const INVOICE_TEMPLATE_INFO *InvoiceTemplateStore::FindTemplate(const QString &name)
{
    if (m_templates.isEmpty())
        Reload();
    for (const INVOICE_TEMPLATE_INFO &info : m_templates) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

void InvoiceTemplateStore::Reload()
{
    const QString pluginPath = GetTradePluginPath(network::config::CurrentUid());
    if (pluginPath.isEmpty())
        return;
    const QDir folder(pluginPath + QStringLiteral("InvoiceTemplates"));
    SeedDefault(folder);
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        utils::IniSetting ini(folder.filePath(name + QStringLiteral("/template.ini")));
        INVOICE_TEMPLATE_INFO info;
        info.name = ini.GetText(QStringLiteral("Info"), QStringLiteral("TemplateName"), name);
        info.folder = folder.filePath(name) + QLatin1Char('/');
        info.width = ini.GetText(QStringLiteral("Info"), QStringLiteral("Width")).toFloat();
        info.height = ini.GetText(QStringLiteral("Info"), QStringLiteral("Height")).toFloat();
        m_templates << info;
    }
}

// A user's folder without the default template gets the installed one; a
// folder of that name is the user's own, even without its template.ini.
void InvoiceTemplateStore::SeedDefault(const QDir &folder)
{
    const QString name = DefaultTemplateName();
    if (folder.exists(name))
        return;
    const QString installed = network::config::GetSystemTradePluginDir() + QStringLiteral("Invoice/") + name;
    if (QDir(installed).exists())
        utils::CopyDirectory(installed, folder.filePath(name) + QLatin1Char('/'), true);
}

QString InvoiceTemplateStore::DefaultTemplateName()
{
    return QObject::tr("三联单自定义模板");
}

void InvoiceTemplateStore::Clear()
{
    m_templates.clear();
}

} // namespace trade
} // namespace Zentrova
