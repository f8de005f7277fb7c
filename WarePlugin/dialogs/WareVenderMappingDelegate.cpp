/*
 * Lets a cell of the mapping table be filled from an attribute's values, either through a combo
 * box in the cell or by ApplyToRows for a list of rows. Both ways write a row twice, once with the
 * ids under ValueIdsRole and once with the names under Qt::EditRole, and the two must stay in
 * step. The values have to be given with SetAttValues before either is used.
 */
#include "WarePlugin/dialogs/WareVenderMappingDelegate.h"

#include "WarePlugin/dialogs/VenderCellLooks.h"
#include "WarePlugin/dialogs/WareVenderMappingModel.h"
#include "common/utils/ZLog.h"

#include <QComboBox>

namespace Zentrova {
namespace ware {

WareVenderMappingDelegate::WareVenderMappingDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void WareVenderMappingDelegate::ApplyToRows(QAbstractItemModel *model, const QList<int> &rows, const QString &ids) const
{
    if (!model) {
        ZLOG_ERROR("ware", tr("导入后台excel，传入数据模型失败！"));
        return;
    }
    // With values 12 (A) and 15 (B), "12,99,15" leaves kept as 12, 15 and names as A, B, so each
    // row gets the ids "12,15" and the text "A;B".
    QStringList kept;
    QStringList names;
    for (const QString &id : ids.split(QLatin1Char(','))) {
        const auto value = m_values.constFind(id.toLongLong());
        // An empty part would convert to 0 and could match a value with that id. Skipping it is
        // also what makes an empty ids text clear the rows, as both lists then stay empty.
        if (id.isEmpty() || value == m_values.constEnd())
            continue;
        kept << id;
        names << value.value()->GetName();
    }
    for (int row : rows) {
        const QModelIndex index = model->index(row, WareVenderMappingModel::ValueColumn);
        model->setData(index, kept.join(QLatin1Char(',')), WareVenderMappingModel::ValueIdsRole);
        model->setData(index, names.join(QLatin1Char(';')), Qt::EditRole);
    }
}

void WareVenderMappingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem centred = CentredCellOption(option);
    QStyledItemDelegate::paint(painter, centred, index);
}

QWidget *WareVenderMappingDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    // The model flags its text column as editable too; giving no editor here keeps the merchant's
    // text from being edited.
    if (index.column() != WareVenderMappingModel::ValueColumn)
        return nullptr;
    auto *combo = new QComboBox(parent);
    // The filter gives the combo the delegate's handling of Enter, Tab, Escape and lost focus. The
    // cast is needed because this method is const.
    combo->installEventFilter(const_cast<WareVenderMappingDelegate *>(this));
    combo->setStyleSheet(VenderComboStyleSheet(option.rect.height()));
    return combo;
}

void WareVenderMappingDelegate::setEditorData(QWidget *editor, const QModelIndex &) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    // A view may fill an open editor again when the data changes; without clearing, the values
    // would be listed twice.
    combo->clear();
    for (const entity::WareCategoryAttributeEntityPtr &value : m_values)
        combo->addItem(value->GetName(), value->GetVid());
}

void WareVenderMappingDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    // Nothing is chosen when the attribute has no values. The cell then shows a notice, and the
    // model turns the id "-1" into an empty text.
    const bool chosen = combo->currentIndex() >= 0;
    model->setData(index, chosen ? combo->currentText().trimmed() : tr("该属性下未设置属性值 ！"), Qt::EditRole);
    model->setData(index, chosen ? combo->currentData().toString() : QStringLiteral("-1"),
                   WareVenderMappingModel::ValueIdsRole);
}

void WareVenderMappingDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                     const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

} // namespace ware
} // namespace Zentrova
