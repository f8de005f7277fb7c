#include "TradePlugin/templatefiles/SlipTemplateRecords.h"

#include "TradePlugin/templatefiles/SlipDefaultLayout.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

QList<SlipTemplateRecords::LoadedItem> SlipTemplateRecords::LoadGroupItems(const QString &templateName,
                                                                           const QString &group)
{
    const INVOICE_TEMPLATE_INFO *shown = InvoiceTemplateStore::Instance()->FindTemplate(templateName);
    const QList<TEMPLATE_ITEM_INFO> records = shown ? shown->groups.value(group) : QList<TEMPLATE_ITEM_INFO>();
    QList<LoadedItem> items;
    for (const TEMPLATE_ITEM_INFO &record : records) {
        items << LoadedItem{record, RoleOf(group, record)};
        if (items.last().role == Role::Unsupported)
            ZLOG_ERROR("trade", UnsupportedText(templateName, record.text));
    }
    for (const TEMPLATE_ITEM_INFO &standIn : SlipFieldCatalogue::InitDefaultItems().value(group)) {
        if (!HasType(records, standIn.type))
            items << LoadedItem{standIn, Role::Missing};
    }
    return items;
}

QString SlipTemplateRecords::UnsupportedText(const QString &templateName, const QString &itemText)
{
    return tr("%1模板不支持%2信息！").arg(templateName, itemText);
}

SlipTemplateRecords::SaveResult SlipTemplateRecords::SaveTemplate(const QString &templateName,
                                                                  const SlipFieldCatalogue::GroupRecords &groups)
{
    InvoiceTemplateStore *store = InvoiceTemplateStore::Instance();
    const INVOICE_TEMPLATE_INFO *stored = store->FindTemplate(templateName);
    if (!stored) {
        ZLOG_ERROR("trade", MissingTemplateText(templateName));
        return SaveResult::NoRecord;
    }
    // Starts from an empty record, so a group absent from the argument is absent from the saved
    // template too; the caller has to pass all the groups it wants to keep.
    INVOICE_TEMPLATE_INFO record;
    record.name = templateName;
    record.width = stored->width;
    record.height = stored->height;
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        for (const TEMPLATE_ITEM_INFO &item : group.value()) {
            // A deleted free text arrives here as a hidden one and is dropped. Other hidden
            // records must stay, because their show flag is what keeps the field switched off at
            // the next load.
            if (item.type != QLatin1String(kCustomTextType) || item.show)
                record.groups[group.key()] << item;
        }
    }
    // The store is changed before the file is written, so after NotWritten the new content is
    // still the one in memory.
    store->AddOrReplaceTemplate(record);
    return store->SaveTemplateFile(record) ? SaveResult::Saved : SaveResult::NotWritten;
}

bool SlipTemplateRecords::CreateNewTemplate(const QString &name, float widthMm, float heightMm)
{
    const INVOICE_TEMPLATE_INFO record = SlipDefaultLayout::NewTemplate(name, widthMm, heightMm);
    InvoiceTemplateStore::Instance()->AddOrReplaceTemplate(record);
    // As in saving, false concerns the file only: the template has been handed to the store by
    // then.
    return InvoiceTemplateStore::Instance()->SaveTemplateFile(record);
}

bool SlipTemplateRecords::ChangeTemplateSize(const QString &name, float widthMm, float heightMm)
{
    const INVOICE_TEMPLATE_INFO *stored = InvoiceTemplateStore::Instance()->FindTemplate(name);
    if (!stored)
        return false;
    // Changes a copy and hands it back to the store. The items keep their positions and are not
    // laid out again for the new width.
    INVOICE_TEMPLATE_INFO record = *stored;
    record.width = widthMm;
    record.height = heightMm;
    InvoiceTemplateStore::Instance()->AddOrReplaceTemplate(record);
    return true;
}

QString SlipTemplateRecords::MissingTemplateText(const QString &name)
{
    return tr("配置文件 %1 不存在！").arg(name);
}

// The catalogue lists no field for OtherInfo, so each record of that group is a free text whatever
// its type. In the other groups an unlisted type is unsupported.
SlipTemplateRecords::Role SlipTemplateRecords::RoleOf(const QString &group, const TEMPLATE_ITEM_INFO &record)
{
    if (SlipFieldCatalogue::IsCatalogueField(SlipFieldCatalogue::InitFieldCatalogue(), group, record.type))
        return Role::Field;
    return group == QLatin1String("OtherInfo") ? Role::FreeText : Role::Unsupported;
}

bool SlipTemplateRecords::HasType(const QList<TEMPLATE_ITEM_INFO> &records, const QString &type)
{
    for (const TEMPLATE_ITEM_INFO &record : records) {
        if (record.type == type)
            return true;
    }
    return false;
}

} // namespace trade
} // namespace Zentrova
