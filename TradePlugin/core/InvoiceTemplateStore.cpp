/*
 * Keeps the user's slip templates in m_templates and moves them between that list and one
 * template.ini per folder. GetTemplateNames and FindTemplate fill the list through Reload when it
 * is empty; Reload seeds the default template, then reads folder by folder. SaveTemplateFile
 * changes only the disk and AddOrReplaceTemplate only the list, so an edited template needs both,
 * while RecoverTemplate and DeleteTemplate work on both sides. An empty Folder() stops the disk
 * work in each of them.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TemplatePaper.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/utils/IniTextFormat.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSettings>

namespace Zentrova {
namespace trade {

namespace {

const QString kInfoGroup = QStringLiteral("Info");
const QString kIniName = QStringLiteral("template.ini");

QString IniPath(const QString &folder, const QString &name)
{
    // The name is joined straight onto folder, which therefore has to end in a separator already.
    return folder + name + QDir::separator() + kIniName;
}

// Older templates call the amount to collect 订单金额.
void RenameOrderAmount(TEMPLATE_ITEM_INFO &item)
{
    // "订单金额" becomes "应收金额". The new text no longer matches, so a template saved and read again is
    // left as it is.
    if (item.type == QLatin1String("Price") && item.text.contains(QStringLiteral("订单金额")))
        item.text.replace(QStringLiteral("订单"), QStringLiteral("应收"));
}

} // namespace

InvoiceTemplateStore *InvoiceTemplateStore::Instance()
{
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are destroyed at exit.
    static InvoiceTemplateStore *store = new InvoiceTemplateStore;
    return store;
}

void InvoiceTemplateStore::GetTemplateNames(QStringList &names)
{
    // An empty list counts as not loaded: a user without any template has the folder read again on
    // each call.
    if (m_templates.isEmpty())
        Reload();
    names.clear();
    for (const INVOICE_TEMPLATE_INFO &info : m_templates)
        names << info.name;
}

void InvoiceTemplateStore::GetDefaultTemplateNames(QStringList &names) const
{
    names = QStringList{DefaultTemplateName()};
}

const INVOICE_TEMPLATE_INFO *InvoiceTemplateStore::FindTemplate(const QString &name)
{
    if (m_templates.isEmpty())
        Reload();
    const int index = IndexOf(name);
    // The pointer leads into m_templates. Reload, Clear, AddOrReplaceTemplate and DeleteTemplate
    // can leave it dangling, so use it before calling them, or copy the record.
    return index < 0 ? nullptr : &m_templates.at(index);
}

void InvoiceTemplateStore::Reload()
{
    m_templates.clear();
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    // Seeding comes before the listing, so that a default template copied just now is found by it.
    SeedDefault(folder);
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        INVOICE_TEMPLATE_INFO record;
        // QSettings opens a missing file as an empty one without reporting an error, so the file
        // is looked for first. A template that cannot be read is left out and the others still
        // load.
        if (QFileInfo(IniPath(folder, name)).isFile() && ReadTemplate(IniPath(folder, name), record))
            m_templates << record;
    }
}

void InvoiceTemplateStore::AddOrReplaceTemplate(const INVOICE_TEMPLATE_INFO &record)
{
    const int index = IndexOf(record.name);
    if (index < 0)
        m_templates << record;
    else
        m_templates[index] = record;
}

bool InvoiceTemplateStore::SaveTemplateFile(const INVOICE_TEMPLATE_INFO &record)
{
    const QString folder = Folder();
    // The name becomes part of a path, so it is checked before any folder is made.
    if (folder.isEmpty() || !utils::IsSinglePathComponent(record.name))
        return false;
    const QString templateDir = folder + record.name;
    // mkdir makes one level only: the slip folder itself has to exist by now.
    if (!QDir(templateDir).exists() && !QDir().mkdir(templateDir))
        return false;
    QSettings ini(IniPath(folder, record.name), utils::IniTextFormat::Format());
    return WriteTemplate(ini, record);
}

bool InvoiceTemplateStore::RecoverTemplate(const QString &name)
{
    const QString folder = Folder();
    const QString installed = GetSystemInvoiceTemplatesDir() + name;
    // The conditions run left to right, so the name is checked before it reaches the disk, and the
    // copy starts only when an installed folder exists.
    if (folder.isEmpty() || !utils::IsSinglePathComponent(name) || !QDir(installed).exists()
        || !utils::CopyDirectory(installed, folder + name, true))
        return false;
    INVOICE_TEMPLATE_INFO record;
    // The record is filed under the name its template.ini gives. When the copied file cannot be
    // read the list keeps what it had, and the result is still true because the copy succeeded.
    if (ReadTemplate(IniPath(folder, name), record))
        AddOrReplaceTemplate(record);
    return true;
}

bool InvoiceTemplateStore::DeleteTemplate(const QString &name)
{
    const int index = IndexOf(name);
    if (index < 0)
        return true;
    const QString folder = Folder();
    if (folder.isEmpty() || !utils::DeleteDirectory(folder + name))
        return false;
    // The record goes only after its folder did, so a failed deletion leaves the template listed.
    m_templates.removeAt(index);
    return true;
}

void InvoiceTemplateStore::Clear()
{
    m_templates.clear();
}

QString InvoiceTemplateStore::DefaultTemplateName()
{
    return QObject::tr("三联单自定义模板");
}

QString InvoiceTemplateStore::Folder()
{
    // The user is asked for on each call, so a change of user moves the folder at once; the loaded
    // list stays the earlier user's until Reload or Clear.
    const QString uid = network::config::CurrentUid();
    return uid.isEmpty() ? QString() : GetUserInvoiceTemplatesDir(uid);
}

// A folder of that name is the user's own, even without its template.ini.
void InvoiceTemplateStore::SeedDefault(const QString &folder)
{
    const QString name = DefaultTemplateName();
    const QString installed = GetSystemInvoiceTemplatesDir() + name;
    if (!QDir(folder + name).exists() && QDir(installed).exists())
        utils::CopyDirectory(installed, folder + name + QDir::separator(), true);
}

bool InvoiceTemplateStore::ReadTemplate(const QString &iniPath, INVOICE_TEMPLATE_INFO &record)
{
    QSettings ini(iniPath, utils::IniTextFormat::Format());
    ini.beginGroup(kInfoGroup);
    // The name is where the template is saved: a path would write outside the slip folder.
    record.name = ini.value(QStringLiteral("TemplateName"), QFileInfo(iniPath).dir().dirName()).toString();
    // A missing or unreadable size reads as 0 and is left to TemplatePaper::Fits below to judge.
    record.width = ini.value(QStringLiteral("Width")).toFloat();
    record.height = ini.value(QStringLiteral("Height")).toFloat();
    // The group has to be closed before ReadGroups, since childGroups lists only what lies below
    // the current group.
    ini.endGroup();
    if (!utils::IsSinglePathComponent(record.name))
        return false;
    if (!TemplatePaper::Fits(record.width, record.height)) {
        ZLOG_ERROR("trade", TemplatePaper::RefusalText(record.name, record.width, record.height));
        return false;
    }
    ReadGroups(ini, record);
    return true;
}

void InvoiceTemplateStore::ReadGroups(QSettings &ini, INVOICE_TEMPLATE_INFO &record)
{
    record.groups.clear();
    for (const QString &group : ini.childGroups()) {
        if (group == kInfoGroup)
            continue;
        QList<TEMPLATE_ITEM_INFO> items = TemplateItemEntry::ReadGroup(ini, group);
        // The renaming changes the items in memory; the file keeps its old wording until the
        // template is saved.
        for (TEMPLATE_ITEM_INFO &item : items)
            RenameOrderAmount(item);
        // A group without items is not kept, so it also disappears from the file at the next save.
        if (!items.isEmpty())
            record.groups.insert(group, items);
    }
}

bool InvoiceTemplateStore::WriteTemplate(QSettings &ini, const INVOICE_TEMPLATE_INFO &record)
{
    // Groups the record no longer holds leave the file.
    ini.clear();
    for (auto group = record.groups.constBegin(); group != record.groups.constEnd(); ++group)
        TemplateItemEntry::WriteGroup(ini, group.key(), group.value());
    ini.beginGroup(kInfoGroup);
    ini.setValue(QStringLiteral("TemplateName"), record.name);
    ini.setValue(QStringLiteral("Width"), TemplateItemEntry::SizeText(record.width));
    ini.setValue(QStringLiteral("Height"), TemplateItemEntry::SizeText(record.height));
    ini.endGroup();
    // Writes the file now, so that status() covers the writing as well; without it the write would
    // come later and its failure would go unnoticed here.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

int InvoiceTemplateStore::IndexOf(const QString &name) const
{
    // Names are compared exactly, case included, and the first match wins.
    for (int i = 0; i < m_templates.size(); ++i) {
        if (m_templates.at(i).name == name)
            return i;
    }
    return -1;
}

} // namespace trade
} // namespace Zentrova
