#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// One out-storage slip template: its name (its folder's), its folder (with a
// trailing separator; its template.ini holds the item groups) and its paper
// in millimetres.
struct INVOICE_TEMPLATE_INFO
{
    QString name;
    QString folder;
    float width = 0;
    float height = 0;
};

// The current user's slip templates, below the order plug-in's
// "InvoiceTemplates" folder, read once and kept for the process. For now it
// lists and finds them; the slip designer edits them.
class InvoiceTemplateStore
{
public:
    static InvoiceTemplateStore *Instance();

    // Reads the templates when none is loaded; names in loading order.
    void GetTemplateNames(QStringList &names);
    // The template of that exact name, read when none is loaded; or null.
    const INVOICE_TEMPLATE_INFO *FindTemplate(const QString &name);
    // Appends every template of the folder, in folder order ignoring case.
    void Reload();
    // The next GetTemplateNames reads the folder again.
    void Clear();
    // The template that comes with the installation.
    static QString DefaultTemplateName();

private:
    InvoiceTemplateStore() = default;
    static void SeedDefault(const QDir &folder);

    QList<INVOICE_TEMPLATE_INFO> m_templates;
};

} // namespace trade
} // namespace Zentrova
