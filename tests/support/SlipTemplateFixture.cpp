/*
 * Builds slip template items and records, saves them through the real template store and reads the
 * resulting folder back as a file tree. Store and the path methods meet in the folder of the
 * current user, so a test that switches users looks into another folder afterwards.
 */
#include "support/SlipTemplateFixture.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"

namespace Zentrova {
namespace test {

trade::TEMPLATE_ITEM_INFO SlipTemplateFixture::Item(const QString &type, bool show)
{
    trade::TEMPLATE_ITEM_INFO item;
    item.type = type;
    item.text = type + QStringLiteral("：");
    item.x = 40;
    item.y = 30;
    item.width = 150;
    item.height = 26;
    item.show = show;
    item.FontName = QStringLiteral("宋体");
    item.FontSize = 10;
    item.FontLetterSpace = 100;
    return item;
}

bool SlipTemplateFixture::Store(const QString &name, const Groups &groups, float widthMm)
{
    trade::INVOICE_TEMPLATE_INFO record;
    record.name = name;
    record.width = widthMm;
    record.height = 140;
    record.groups = groups;
    const bool written = trade::InvoiceTemplateStore::Instance()->SaveTemplateFile(record);
    trade::InvoiceTemplateStore::Instance()->Clear();
    return written;
}

FileTree SlipTemplateFixture::Folder(const QString &name)
{
    return ReadTree(SlipFolder() + name);
}

QString SlipTemplateFixture::IniPath(const QString &name)
{
    return SlipFolder() + name + QStringLiteral("/template.ini");
}

QString SlipTemplateFixture::SlipFolder()
{
    // The current user is used unchecked, so one must exist before Folder or IniPath is called.
    // Callers append the template's name directly, which relies on this path ending in a
    // separator.
    return trade::GetUserInvoiceTemplatesDir(utils::HubnestHelp::Instance()->GetCurrentUser()->GetUid());
}

} // namespace test
} // namespace Zentrova
