/*
 * Builds property rows from a category's attribute definitions and carries values between those
 * rows and the item's three stored texts. SetCategory either rebuilds the rows or only refreshes
 * them; both ways parse the texts into tables keyed by attribute id and hand each row to
 * ShowValues. GetAttributeValues walks the same rows in the other direction. m_rows pairs each
 * tree item with a copy of its definition, so it has to be emptied together with the tree.
 */
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "common/utils/ZLog.h"

#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// The empty text matches too, so a merchant can take a value back.
const char kAttributeTextPattern[] = "^[^|]{0,50}$";

// An attribute the tree cannot show is logged and left out; the ones after
// it are still shown, so that a save keeps their values.
bool IsAttributeShown(const CATEGORY_ATT_ITEM &item)
{
    // 1 is a single choice, 2 a multiple choice and 3 a free text, as AddProperty tells them
    // apart.
    if (item.input_type < 1 || item.input_type > 3) {
        ZLOG_ERROR("ware", CategoryAttributeBrowser::tr("属性aid=%1的输入类型未知").arg(item.aid));
        return false;
    }
    if (item.is_req != 0 && item.is_req != 1) {
        ZLOG_ERROR("ware", CategoryAttributeBrowser::tr("类目属性是否必填项字段数据有误"));
        return false;
    }
    return true;
}

const QIcon &RequiredAttributeIcon()
{
    // Built on first use, because an icon at file scope would be created before the application
    // object exists.
    static const QIcon star(QStringLiteral(":/images/xinghao.png"));
    return star;
}

} // namespace

CategoryAttributeBrowser::CategoryAttributeBrowser(QWidget *parent)
    : QWidget(parent)
    , m_tree(new PropertyTree(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &PropertyTree::ValueChangedSignal, this, &CategoryAttributeBrowser::ValueChangedSignal);
    // The tree's signal carries the changed row, which this slot needs; the widget's own signal
    // above drops it.
    connect(m_tree, &PropertyTree::ValueChangedSignal, this, &CategoryAttributeBrowser::propertyFrameColorChanged);
    connect(m_tree, &PropertyTree::ValuesChangedSignal, this, &CategoryAttributeBrowser::OnValuesChanged);
}

void CategoryAttributeBrowser::SetCategory(const qint64 &cid, const QString &attributes, const QString &inputPids,
                                           const QString &inputStrs)
{
    // An invalid id changes nothing: the category and values shown before stay.
    if (cid <= 0) {
        ZLOG_INFO("ware", tr("类目cid=%1非法").arg(cid));
        return;
    }
    // The definitions can differ after a cache reload even for the same id, so the raised flag
    // forces a rebuild.
    if (cid == m_cid && !CatsLoader::Instance()->bCatsReloaded) {
        RefreshValues(attributes, inputPids, inputStrs);
        return;
    }
    Clear();
    // Set after Clear, which resets it to 0, and before BuildProperties, which looks the
    // attributes up by it.
    m_cid = cid;
    BuildProperties(attributes, inputPids, inputStrs);
    CatsLoader::Instance()->bCatsReloaded = false;
}

void CategoryAttributeBrowser::BuildProperties(const QString &attributes, const QString &inputPids,
                                               const QString &inputStrs)
{
    QList<CATEGORY_ATT_ITEM> items;
    QMap<qint64, ATT_GROUP_INFO> groups;
    // Without definitions no row is made, and HasAttributes then returns false.
    if (!CatsLoader::Instance()->GetCatAttributes(m_cid, items, groups) || items.isEmpty())
        return;
    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, attributes, inputPids, inputStrs);
    QMap<qint64, PropertyTree::Property> groupRows;
    for (const CATEGORY_ATT_ITEM &item : items) {
        if (!IsAttributeShown(item))
            continue;
        // The row must exist before ShowValues, which reads the kind that AddProperty stored in
        // it.
        const Row row{AddProperty(item, ParentOf(item, groups, groupRows)), item};
        ShowValues(row, values, texts);
        m_rows << row;
    }
}

// The group's row comes with its first attribute.
PropertyTree::Property CategoryAttributeBrowser::ParentOf(const CATEGORY_ATT_ITEM &item,
                                                          const QMap<qint64, ATT_GROUP_INFO> &groups,
                                                          QMap<qint64, PropertyTree::Property> &groupRows)
{
    // An attribute with no group, or with one the cache does not describe, goes to the top level.
    if (item.group_id == 0 || !groups.contains(item.group_id))
        return nullptr;
    if (!groupRows.contains(item.group_id))
        groupRows.insert(item.group_id, m_tree->AddGroup(groups.value(item.group_id).name));
    return groupRows.value(item.group_id);
}

PropertyTree::Property CategoryAttributeBrowser::AddProperty(const CATEGORY_ATT_ITEM &item,
                                                             PropertyTree::Property parent)
{
    const QIcon icon = item.is_req == 1 ? RequiredAttributeIcon() : QIcon();
    if (item.input_type == 3)
        return m_tree->AddText(parent, item.name, icon, QLatin1String(kAttributeTextPattern));
    QStringList names;
    QList<qint64> ids;
    for (const CATEGORY_ATT_VALUE &value : item.values) {
        names << value.name;
        ids << value.vid;
    }
    if (item.input_type == 2)
        return m_tree->AddMultiChoice(parent, item.name, icon, names, ids);
    // The blank entry with id 0 lets a single choice be undone, and it shifts the entries by one.
    // Values 5 and 7 become the ids 0, 5, 7, so value 7 is entry 2 although it stands at index 1
    // in item.values.
    names.prepend(QString());
    ids.prepend(0);
    return m_tree->AddChoice(parent, item.name, icon, names, ids);
}

// An attribute missing from the tables is looked up as an empty value, so its row is set anew and
// does not keep what the previous item had.
void CategoryAttributeBrowser::ShowValues(const Row &row, const CategoryAttributeTexts::ValueTable &values,
                                          const CategoryAttributeTexts::TextTable &texts)
{
    const qint64 aid = row.item.aid;
    switch (PropertyTree::KindOf(row.property)) {
    case PropertyTree::ChoiceKind:
        m_tree->SetCurrentEntry(row.property, CategoryAttributeTexts::ChoiceEntry(row.item.values, values.value(aid)));
        break;
    case PropertyTree::MultiChoiceKind:
        m_tree->SetChecked(row.property, CategoryAttributeTexts::CheckedValues(row.item.values, values.value(aid)));
        break;
    default:
        m_tree->SetText(row.property, texts.value(aid));
    }
}

// The rows keep the values they were built with, so a category the cache
// has let go of still shows this item's values, never the last item's.
void CategoryAttributeBrowser::RefreshValues(const QString &attributes, const QString &inputPids,
                                             const QString &inputStrs)
{
    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, attributes, inputPids, inputStrs);
    // The lambda borrows the local tables by reference, which holds because the tree runs it
    // before SetValuesTogether returns.
    m_tree->SetValuesTogether([&] {
        for (const Row &row : qAsConst(m_rows))
            ShowValues(row, values, texts);
    });
}

// The tree deletes the items that m_rows points to, so the two are emptied together; a row left
// behind would hold a dangling pointer.
void CategoryAttributeBrowser::Clear()
{
    m_tree->Clear();
    m_rows.clear();
    m_cid = 0;
}

bool CategoryAttributeBrowser::IsComplete()
{
    bool complete = true;
    // The loop goes on after the first gap, so one call frames every missing value.
    for (const Row &row : qAsConst(m_rows)) {
        if (row.item.is_req != 1 || HasValue(row))
            continue;
        m_tree->SetFrameColor(row.property, Qt::red);
        complete = false;
    }
    return complete;
}

bool CategoryAttributeBrowser::HasValue(const Row &row) const
{
    switch (PropertyTree::KindOf(row.property)) {
    case PropertyTree::ChoiceKind:
        // Id 0 belongs to the blank entry that AddProperty puts first.
        return m_tree->CurrentId(row.property) != 0;
    case PropertyTree::MultiChoiceKind:
        return !m_tree->CheckedIds(row.property).isEmpty();
    default:
        // A text of spaces alone counts as empty.
        return !m_tree->Text(row.property).trimmed().isEmpty();
    }
}

void CategoryAttributeBrowser::propertyFrameColorChanged(QStandardItem *property)
{
    // Clearing the frame changes the name item in column 0, which the tree does not report as a
    // value change, so this slot does not set itself off again. The test spares a repaint when
    // there is no frame.
    if (property && PropertyTree::FrameColor(property).isValid())
        m_tree->SetFrameColor(property, QColor());
}

// Values set by a refresh lift the red frames just as typed ones do, and the listeners hear of the
// whole batch once.
void CategoryAttributeBrowser::OnValuesChanged(const QList<QStandardItem *> &properties)
{
    for (QStandardItem *property : properties)
        propertyFrameColorChanged(property);
    emit ValueChangedSignal();
}

void CategoryAttributeBrowser::GetAttributeValues(QString &attributes, QString &inputPids, QString &inputStrs,
                                                  qint64 &brandVid, qint64 brandAid) const
{
    // The collector gets brandAid up front, so it can pick out the brand's value while the rows
    // are added.
    CategoryAttributeTexts texts(brandAid);
    for (const Row &row : m_rows) {
        switch (PropertyTree::KindOf(row.property)) {
        case PropertyTree::ChoiceKind:
            texts.AddChoice(row.item.aid, m_tree->CurrentId(row.property));
            break;
        case PropertyTree::MultiChoiceKind:
            texts.AddChoices(row.item.aid, m_tree->CheckedIds(row.property));
            break;
        default:
            texts.AddText(row.item.aid, m_tree->Text(row.property));
        }
    }
    attributes = texts.Attributes();
    inputPids = texts.InputPids();
    inputStrs = texts.InputStrs();
    if (texts.HasBrand())
        brandVid = texts.BrandVid();
}

} // namespace ware
} // namespace Zentrova
