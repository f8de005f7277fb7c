/*
 * Pairs sheet columns with goods fields or category attributes through a combo box in the mapping
 * table. SetCategory fills the list of all targets and the list of free ones; an editor offers
 * just the free ones, and its choice goes to the model with roles that tell which kind of target
 * it is. The model's titleChanged signal then brings the free list up to date, so SetModel and
 * SetCategory both have to run before editing starts. An attribute also needs its values mapped,
 * which a press on the mapping cell starts.
 */
#include "WarePlugin/dialogs/WareVenderImportDelegate.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/dialogs/VenderCellLooks.h"
#include "WarePlugin/dialogs/WareVenderImportModel.h"
#include "WarePlugin/dialogs/WareVenderMappingDlg.h"
#include "WarePlugin/excelimport/VenderFieldMap.h"
#include "common/core/ui/BaseDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

const QString kUnavailable = QStringLiteral("unavailable_item");

// One source for the placeholder: setEditorData shows it and OnTitleChanged compares against it,
// so both must get the same translation.
QString ChooseText()
{
    return QCoreApplication::translate("Zentrova::ware::WareVenderImportDelegate", "请选择");
}

} // namespace

WareVenderImportDelegate::WareVenderImportDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_fields(GetVenderTargetMap())
{
}

void WareVenderImportDelegate::SetModel(WareVenderImportModel *model)
{
    m_model = model;
    // A second call with the same model adds no second connection, so OnTitleChanged runs once for
    // one signal.
    connect(model, &WareVenderImportModel::titleChanged, this, &WareVenderImportDelegate::OnTitleChanged,
            Qt::UniqueConnection);
}

void WareVenderImportDelegate::SetCategory(qint64 cid)
{
    m_attributes.clear();
    if (auto db = database::WareDBMgr::Instance()->GetCategoryDb())
        db->GetCatAttributes(cid, m_attributes);
    // The sort must come before the names are appended: SetTargetRoles finds an attribute by its
    // position, so m_attributes and the tail of m_allTargets have to keep one order.
    std::sort(m_attributes.begin(), m_attributes.end(),
              [](const entity::WareCategoryEntityPtr &a, const entity::WareCategoryEntityPtr &b) {
                  return a->GetAid() < b->GetAid();
              });
    m_allTargets = m_fields.values();
    for (const entity::WareCategoryEntityPtr &attribute : qAsConst(m_attributes))
        m_allTargets.append(attribute->GetName());
    m_freeTargets = m_allTargets;
}

void WareVenderImportDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem centred = CentredCellOption(option);
    if (index.column() == WareVenderImportModel::MappingColumn
        && index.data(WareVenderImportModel::NeedMappingRole).toBool()) {
        // Both colours are set, so the text stays red when the row is selected.
        centred.palette.setColor(QPalette::Text, QColor(255, 0, 0));
        centred.palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));
    }
    QStyledItemDelegate::paint(painter, centred, index);
}

QWidget *WareVenderImportDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    if (!index.isValid() || index.column() != WareVenderImportModel::TargetColumn)
        return nullptr;
    auto *combo = new QComboBox(parent);
    combo->installEventFilter(const_cast<WareVenderImportDelegate *>(this));
    combo->setStyleSheet(VenderComboStyleSheet(option.rect.height()));
    return combo;
}

void WareVenderImportDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || index.column() != WareVenderImportModel::TargetColumn)
        return;
    combo->clear();
    combo->addItem(ChooseText(), kUnavailable);
    // Entries follow the order of the fields and then of the attributes, whatever order
    // m_freeTargets has got into through replaced targets. Taken targets, the row's own included,
    // are left out.
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        if (m_freeTargets.contains(it.value()))
            combo->addItem(it.value(), it.key());
    }
    for (const entity::WareCategoryEntityPtr &attribute : m_attributes) {
        if (m_freeTargets.contains(attribute->GetName()))
            combo->addItem(attribute->GetName(), QStringLiteral("attributes"));
    }
    combo->setCurrentIndex(0);
}

void WareVenderImportDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || combo->currentIndex() < 0 || index.column() != WareVenderImportModel::TargetColumn)
        return;
    const QString text = combo->currentText().trimmed();
    model->setData(index, text, Qt::EditRole);
    SetTargetRoles(model, index, text);
}

// The choice's kind decides the row's field, attribute id and flags.
void WareVenderImportDelegate::SetTargetRoles(QAbstractItemModel *model, const QModelIndex &index,
                                              const QString &text) const
{
    const QModelIndex mapping = index.sibling(index.row(), WareVenderImportModel::MappingColumn);
    // Fields come first in m_allTargets and attributes after them: with 20 fields, position 5 is a
    // field and position 23 is m_attributes.at(3). A text not in the list, such as the
    // placeholder, gives -1; the field is then unavailable_item, the attribute id -1 and both
    // flags false.
    const int found = m_allTargets.indexOf(text);
    const int fields = m_fields.size();
    const bool attribute = found >= fields;
    QString field = kUnavailable;
    if (found >= 0)
        field = attribute ? QStringLiteral("attributes") : m_fields.key(text);
    model->setData(index, attribute ? m_attributes.at(found - fields)->GetAid() : qint64(-1),
                   WareVenderImportModel::AidRole);
    model->setData(index, field, WareVenderImportModel::TargetFieldRole);
    model->setData(mapping, attribute, WareVenderImportModel::NeedMappingRole);
    // A goods field is ready at once; an attribute is not marked as set here, since its sheet
    // values still have to be mapped through OpenValueMapping.
    model->setData(mapping, found >= 0 && !attribute, WareVenderImportModel::IsSetRole);
}

void WareVenderImportDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// A target replaced becomes free again; the chosen one is taken.
void WareVenderImportDelegate::OnTitleChanged(const QString &oldTitle, const QString &newTitle)
{
    // The placeholder is no target and so stays out of the free list; the last test keeps a target
    // from being listed twice.
    if (!oldTitle.isEmpty() && m_allTargets.contains(oldTitle) && !m_freeTargets.contains(oldTitle))
        m_freeTargets.append(oldTitle);
    if (!newTitle.isEmpty() && newTitle != ChooseText())
        m_freeTargets.removeOne(newTitle);
}

bool WareVenderImportDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress && index.column() == WareVenderImportModel::MappingColumn
        && index.data(WareVenderImportModel::NeedMappingRole).toBool())
        OpenValueMapping(index.row());
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Table rows stand for sheet columns, so row is also the column's index in the model.
void WareVenderImportDelegate::OpenValueMapping(int row)
{
    if (!m_model)
        return;
    core::ui::BaseDialog<WareVenderMappingDlg> dialog;
    WareVenderMappingDlg *page = dialog.Content();
    if (!page || !page->SetColumn(m_model->Column(row)))
        return;
    dialog.exec();
    // A page closed with nothing set leaves the model's column as it was.
    if (page->Column().is_set)
        m_model->SetColumn(row, page->Column());
}

} // namespace ware
} // namespace Zentrova
