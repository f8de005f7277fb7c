/*
 * Builds the context menu as a plain list of entries, so it can be worked out without a window.
 * Entries picks the row menu or the one beside the rows; a row's menu is the common entries
 * followed by those of its class. Small helpers make the entries that several classes share, so
 * their command and text stay the same everywhere. Whether pasting is possible is filled in last,
 * over the finished list.
 */
#include "WarePlugin/commands/WareContextMenuPlan.h"

namespace Zentrova {
namespace ware {

namespace {

using Entry = WareMenuEntry;

// Stores the pointer, not a copy, so text must outlive the entry; the callers pass literals.
// QT_TRANSLATE_NOOP only marks them for translation and leaves them untranslated, so the lookup is
// left to whoever shows the menu.
Entry MenuEntry(Entry::Command command, const char *text, const QVariant &data = QVariant())
{
    Entry entry;
    entry.command = command;
    entry.text = text;
    entry.data = data;
    return entry;
}

Entry MenuSeparator()
{
    // A default entry is a separator, since command starts as Separator.
    return Entry();
}

Entry MenuUpload()
{
    return MenuEntry(Entry::Upload, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "上传"));
}

Entry MenuOpenUrl()
{
    return MenuEntry(Entry::OpenWareUrl, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "浏览商品"));
}

Entry MenuCopy()
{
    return MenuEntry(Entry::CopyWare, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "复制商品"));
}

Entry MenuPaste()
{
    return MenuEntry(Entry::PasteWare, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "粘贴商品"));
}

Entry MenuCopyIds()
{
    return MenuEntry(Entry::CopyWareIds, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "复制商品编号"));
}

QList<Entry> MenuForRowOfClass(WARE_CLASS classType, const QString &rowClientId)
{
    switch (classType) {
    case WARE_CLASS_TEMPLATE:
        return {MenuEntry(Entry::TemplateToNewWare, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "创建新品"),
                          rowClientId),
                MenuCopy(), MenuPaste()};
    case WARE_CLASS_ONSALE:
        return {MenuUpload(), MenuSeparator(), MenuOpenUrl(), MenuCopy(), MenuCopyIds()};
    case WARE_CLASS_FORSALE:
        // The data tells the two Delete entries of such a row apart: false here, true for the
        // local delete in MenuForRow.
        return {MenuEntry(Entry::Delete, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "删除待售商品"), false),
                MenuUpload(), MenuSeparator(), MenuOpenUrl(), MenuCopy(), MenuCopyIds()};
    case WARE_CLASS_LOCAL:
        return {MenuUpload(), MenuSeparator(), MenuCopy(), MenuPaste()};
    case WARE_CLASS_RECYCLE:
        return {MenuEntry(Entry::Restore, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "还原至本地仓库"))};
    case WARE_CLASS_SEARCH:
        return {MenuUpload(), MenuSeparator(), MenuCopy(), MenuCopyIds()};
    // A row of another class keeps just the common entries.
    default:
        return {};
    }
}

QList<Entry> MenuForRow(WARE_CLASS classType, const QString &rowClientId)
{
    QList<Entry> entries = {MenuEntry(Entry::Check, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "勾选")),
                            MenuEntry(Entry::Uncheck, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "取消勾选")),
                            MenuEntry(Entry::SelectAll, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "全选")),
                            MenuSeparator()};
    // The search result mixes classes: deleting there would be ambiguous.
    if (classType != WARE_CLASS_SEARCH)
        entries << MenuEntry(Entry::Delete, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "本地删除"), true);
    // A recycle bin row thus gets six entries: three for checking, a separator, the local delete
    // and the restore.
    return entries + MenuForRowOfClass(classType, rowClientId);
}

QList<Entry> MenuBesideRows(WARE_CLASS classType)
{
    if (classType == WARE_CLASS_LOCAL)
        return {MenuEntry(Entry::NewWare, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "新建商品")), MenuPaste()};
    if (classType == WARE_CLASS_TEMPLATE)
        return {MenuEntry(Entry::NewTemplate, QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "新建模板")),
                MenuPaste()};
    return {};
}

} // namespace

bool WareMenuEntry::operator==(const WareMenuEntry &other) const
{
    // text is compared by content, as equal literals may have different addresses; two null texts
    // are equal too.
    return command == other.command && QByteArray(text) == QByteArray(other.text) && data == other.data
        && enabled == other.enabled;
}

QList<WareMenuEntry> WareContextMenuPlan::Entries(WARE_CLASS classType, bool onRow, bool canPaste,
                                                  const QString &rowClientId)
{
    QList<Entry> entries = onRow ? MenuForRow(classType, rowClientId) : MenuBesideRows(classType);
    for (Entry &entry : entries) {
        if (entry.command == Entry::PasteWare)
            entry.enabled = canPaste;
    }
    return entries;
}

} // namespace ware
} // namespace Zentrova
