/*
 * Loads a template folder into item records and writes records back to template.ini, converting
 * receiver captions for sorting-centre merchants in both directions. Load checks the files and the
 * paper size before it reads the item arrays in tree order. Records without a sorting-centre
 * caption land in keptAside; the caller has to hand them to Save, or rewriting the receiver array
 * drops them. Both writing methods end in Written, which flushes the settings and reports the
 * outcome.
 */
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TemplatePaper.h"
#include "common/utils/IniTextFormat.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace Zentrova {
namespace trade {

namespace {

const int kDesignLockedCompany = 2087;
// Old templates state 2 for their four receiver entries.
const int kShortStatedSize = 2;
const int kShortReadSize = 4;
const int kGridColumns = 6;
const int kGridWidth = 100;
const int kGridHeight = 40;
const int kGridMargin = 10;

QString EditorText(const char *text)
{
    return QCoreApplication::translate("expresstemplatemanager", text);
}

bool IsSortingReceiver(int userType, const QString &group)
{
    return WaybillFieldCatalogue::ShipsToSortingCentre(userType)
           && group == QLatin1String(WaybillFieldCatalogue::ReceiverGroup);
}

} // namespace

// Six significant digits hide the rounding of the float: a stored 100.1 shows as 100.1, not as
// 100.099998.
QString WaybillTemplateFile::Loaded::SizeText() const
{
    return QStringLiteral("%1*%2").arg(double(width), 0, 'g', 6).arg(double(height), 0, 'g', 6);
}

bool WaybillTemplateFile::Loaded::FieldTreeEnabled() const
{
    return logisticsId != kDesignLockedCompany;
}

// Each early return leaves the groups empty, so a caller has to look at error first. Only the
// paper check also fills refusal; missing files set error alone.
WaybillTemplateFile::Loaded WaybillTemplateFile::Load(const QString &folder, const QString &name, int userType)
{
    Loaded loaded;
    loaded.picture = folder + QStringLiteral("template.jpg");
    const QString iniPath = folder + QStringLiteral("template.ini");
    // The picture is tested first, so when both files are missing only the picture is reported.
    if (!QFileInfo(loaded.picture).isFile())
        loaded.error = EditorText("图片 %1 不存在！").arg(loaded.picture);
    else if (!QFileInfo(iniPath).isFile())
        loaded.error = EditorText("配置文件 %1 不存在！").arg(iniPath);
    if (!loaded.error.isEmpty()) {
        ZLOG_ERROR("trade", loaded.error);
        return loaded;
    }
    QSettings ini(iniPath, utils::IniTextFormat::Format());
    ReadInfo(ini, loaded);
    if (!TemplatePaper::Fits(loaded.width, loaded.height)) {
        loaded.refusal = TemplatePaper::RefusalText(name, loaded.width, loaded.height);
        loaded.error = loaded.refusal;
        ZLOG_ERROR("trade", loaded.error);
        return loaded;
    }
    // The tree of a sorting-centre merchant has no commodity group, so such an array in the file
    // is not read; Save leaves it alone as long as it is not handed in.
    for (const WaybillFieldCatalogue::TreeGroup &group : WaybillFieldCatalogue::Tree(userType))
        loaded.groups.append({group.key, ReadGroup(ini, group.key, userType, name, loaded)});
    return loaded;
}

// A missing or unreadable size becomes 0 and reaches the paper check as that. Without endGroup the
// item arrays read later would be looked up below "Info".
void WaybillTemplateFile::ReadInfo(QSettings &ini, Loaded &loaded)
{
    ini.beginGroup(QStringLiteral("Info"));
    loaded.width = ini.value(QStringLiteral("Width")).toFloat();
    loaded.height = ini.value(QStringLiteral("Height")).toFloat();
    loaded.logisticsId = ini.value(QStringLiteral("LogisticsId"), 0).toInt();
    ini.endGroup();
}

// Returns only the records to show; those set aside and the notices are appended to loaded, so
// they add up over the groups.
QList<TEMPLATE_ITEM_INFO> WaybillTemplateFile::ReadGroup(QSettings &ini, const QString &group, int userType,
                                                         const QString &name, Loaded &loaded)
{
    int count = TemplateItemEntry::GroupSize(ini, group);
    if (count == kShortStatedSize)
        count = kShortReadSize;
    const bool sortingReceiver = IsSortingReceiver(userType, group);
    const WaybillFieldCatalogue::Catalogue catalogue = WaybillFieldCatalogue::Build(userType);
    const QList<TEMPLATE_ITEM_INFO> records = TemplateItemEntry::ReadEntries(ini, group, count);
    QList<TEMPLATE_ITEM_INFO> items;
    for (int i = 0; i < records.size(); ++i) {
        // A stated 2 reads four: entries a file of two lacks are no items.
        if (!TemplateItemEntry::HasEntry(ini, group, i))
            continue;
        TEMPLATE_ITEM_INFO record = records.at(i);
        if (sortingReceiver) {
            const QString caption = WaybillFieldCatalogue::ToSortingCentreCaption(record.text);
            if (caption.isEmpty()) {
                // Stored with its text untouched, because Save appends it without converting it
                // back.
                loaded.keptAside.append(record);
                ZLOG_DEBUG("trade", QStringLiteral("receiver record %1 kept aside: %2 (%3)")
                                        .arg(i).arg(record.text, record.type));
                continue;
            }
            record.text = caption;
        } else if (record.type == QLatin1String("commodityName")) {
            // Left out of the items, so the record also disappears from the file once the group is
            // saved from them.
            continue;
        } else if (record.type == QLatin1String("commodityNo") && record.text != EditorText("货号:数量")) {
            // Two texts are in use for this field. The one tested above stays; anything else, such
            // as the catalogue's caption, is replaced by the longer one.
            record.text = EditorText("货号(颜色 尺码):数量");
        }
        // "OtherInfo" is exempt because it also holds types the catalogue lacks, such as custom
        // texts and order remarks.
        if (!WaybillFieldCatalogue::HasField(catalogue, group, record.type)
            && group != QLatin1String(WaybillFieldCatalogue::OtherGroup)) {
            const QString notice = EditorText("%1模板不支持%2信息！").arg(name, record.text);
            ZLOG_ERROR("trade", notice);
            loaded.notices.append(notice);
        }
        items.append(record);
    }
    return items;
}

bool WaybillTemplateFile::Save(const QString &iniPath, const QMap<QString, QList<TEMPLATE_ITEM_INFO>> &groups,
                               const QList<TEMPLATE_ITEM_INFO> &keptAside, int userType)
{
    QSettings ini(iniPath, utils::IniTextFormat::Format());
    const QString other = QLatin1String(WaybillFieldCatalogue::OtherGroup);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        // Written once after the loop, whether or not groups holds it, since its records are
        // filtered first.
        if (group.key() == other)
            continue;
        QList<TEMPLATE_ITEM_INFO> records = group.value();
        if (IsSortingReceiver(userType, group.key())) {
            // Has to come before the kept-aside records are appended: they still carry their file
            // text, for which ToReceiverCaption may find no pair and give an empty text.
            for (TEMPLATE_ITEM_INFO &record : records)
                record.text = WaybillFieldCatalogue::ToReceiverCaption(record.text);
            records += keptAside;
        }
        // A stated size of 2 reads four entries: entries left from a longer
        // array would come back as items.
        ini.remove(group.key());
        TemplateItemEntry::WriteGroup(ini, group.key(), records);
    }
    QList<TEMPLATE_ITEM_INFO> otherRecords;
    for (const TEMPLATE_ITEM_INFO &record : groups.value(other)) {
        if (KeptOnSave(record))
            otherRecords.append(record);
    }
    // The filter can shorten the array, so the old one goes first here as well.
    ini.remove(other);
    TemplateItemEntry::WriteGroup(ini, other, otherRecords);
    return Written(ini);
}

// A hidden custom text or order remark is dropped for good. Records of other types are written
// even when hidden, so their position and hidden state last until the next load.
bool WaybillTemplateFile::KeptOnSave(const TEMPLATE_ITEM_INFO &record)
{
    const bool text = record.type == QLatin1String(kCustomTextType)
                      || record.type == QLatin1String("otherMsg_order_remark");
    return record.show || !text;
}

bool WaybillTemplateFile::WriteDefaultItems(const QString &iniPath, int userType,
                                            const QList<TEMPLATE_ITEM_INFO> &keptAside)
{
    if (iniPath.isEmpty())
        return true;
    QSettings ini(iniPath, utils::IniTextFormat::Format());
    const WaybillFieldCatalogue::Catalogue catalogue = WaybillFieldCatalogue::Build(userType);
    // Runs on across the groups, so no two records share a box. In key order an ordinary
    // merchant's three commodity fields take 0 to 2, the six other fields 3 to 8, and the receiver
    // starts at 9.
    int k = 0;
    for (auto group = catalogue.cbegin(); group != catalogue.cend(); ++group) {
        const bool sortingReceiver = IsSortingReceiver(userType, group.key());
        QList<TEMPLATE_ITEM_INFO> records;
        for (auto field = group.value().cbegin(); field != group.value().cend(); ++field) {
            // Stored in consumer form because ReadGroup converts the text when it loads the file.
            const QString text = sortingReceiver ? WaybillFieldCatalogue::ToReceiverCaption(field.value())
                                                 : field.value();
            records.append(GridRecord(text, field.key(), k++));
        }
        if (sortingReceiver) {
            for (const TEMPLATE_ITEM_INFO &kept : keptAside) {
                // Only text and type are taken over from the kept record; it gets a grid box of
                // its own although it is hidden.
                TEMPLATE_ITEM_INFO record = GridRecord(kept.text, kept.type, k++);
                record.show = false;
                records.append(record);
            }
        }
        TemplateItemEntry::WriteGroup(ini, group.key(), records);
    }
    return Written(ini);
}

// Index 8 is column 2 of row 1, which puts the box at x = 2 * 100 + 10 = 210 and y = 1 * 40 + 10 =
// 50.
TEMPLATE_ITEM_INFO WaybillTemplateFile::GridRecord(const QString &text, const QString &type, int index)
{
    return TemplateItemEntry::NewItem(text, type, (index % kGridColumns) * kGridWidth + kGridMargin,
                                      (index / kGridColumns) * kGridHeight + kGridMargin, kGridWidth, kGridHeight);
}

bool WaybillTemplateFile::Written(QSettings &ini)
{
    // QSettings may hold changes back in memory; status tells about the write only after sync.
    ini.sync();
    if (ini.isWritable() && ini.status() == QSettings::NoError)
        return true;
    ZLOG_ERROR("trade", QStringLiteral("%1: %2").arg(ini.fileName(), WriteFailedText()));
    return false;
}

QString WaybillTemplateFile::WriteFailedText()
{
    return EditorText("无法写入配置文件！");
}

} // namespace trade
} // namespace Zentrova
