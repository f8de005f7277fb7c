#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QSettings;

namespace Zentrova {
namespace trade {

// One out-storage slip template: its name (its folder's), its paper in
// millimetres and its item groups by name, each with at least one item.
struct INVOICE_TEMPLATE_INFO
{
    QString name;
    float width = 0;
    float height = 0;
    QMap<QString, QList<TEMPLATE_ITEM_INFO>> groups;
};

// The current user's slip templates, one folder each below the order
// plug-in's "InvoiceTemplates" folder, read once and kept for the process.
// The default template is seeded from the installed copy when the user has
// no folder of its name. Template names come from downloads and packages:
// one that is no plain folder name is never listed nor written, one whose
// paper is larger than the forms allow is not listed. Without a
// current user, or when the slip folder cannot be made, there is nothing to
// list and nothing is written.
class InvoiceTemplateStore
{
public:
    static InvoiceTemplateStore *Instance();

    // Reads the templates when none is loaded; names in loading order.
    void GetTemplateNames(QStringList &names);
    // The templates that come with the installation, the ones the editor
    // can restore.
    void GetDefaultTemplateNames(QStringList &names) const;
    // The template of that exact name, read when none is loaded; or null.
    const INVOICE_TEMPLATE_INFO *FindTemplate(const QString &name);
    // Replaces the loaded templates by those on disk, in folder order
    // ignoring case.
    void Reload();
    // A copy of record in place of the loaded one of its name, else at the end.
    void AddOrReplaceTemplate(const INVOICE_TEMPLATE_INFO &record);
    // Writes record whole into <slip folder>/<name>/template.ini; false when
    // the file was not written.
    bool SaveTemplateFile(const INVOICE_TEMPLATE_INFO &record);
    // The installed template of that name copied over the user's and read
    // again; false without an installed one or when the copy failed.
    bool RecoverTemplate(const QString &name);
    // Removes the loaded template of that name and its folder; whether the
    // folder went. A name not loaded deletes nothing and is true.
    bool DeleteTemplate(const QString &name);
    // The next GetTemplateNames reads the folder again.
    void Clear();
    // The template that comes with the installation.
    static QString DefaultTemplateName();

private:
    InvoiceTemplateStore() = default;
    static QString Folder();
    static void SeedDefault(const QString &folder);
    // False when the file names no template that can be kept.
    static bool ReadTemplate(const QString &iniPath, INVOICE_TEMPLATE_INFO &record);
    static void ReadGroups(QSettings &ini, INVOICE_TEMPLATE_INFO &record);
    static bool WriteTemplate(QSettings &ini, const INVOICE_TEMPLATE_INFO &record);
    int IndexOf(const QString &name) const;

    QList<INVOICE_TEMPLATE_INFO> m_templates;
};

} // namespace trade
} // namespace Zentrova
