/*
 * Supplies the cell editors of a four-column table and moves text between them and the model. The
 * column decides which widget createEditor builds; after that setEditorData and setModelData go by
 * the widget's type. The length limits and the phone's character filter live in the editors, so
 * text that other code puts into the model isn't checked here.
 */
#include "TradePlugin/window/SortingCenterInfoDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace trade {

namespace {

const int kCenterMaxLength = 10;
const int kPhoneMaxLength = 40;
const int kTextMaxLength = 200;

} // namespace

SortingCenterInfoDelegate::SortingCenterInfoDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void SortingCenterInfoDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // option is const, so a copy is changed. Without the focus flag the current cell gets no focus
    // frame.
    QStyleOptionViewItem centred(option);
    centred.displayAlignment = Qt::AlignCenter;
    centred.state &= ~QStyle::State_HasFocus;
    QItemDelegate::paint(painter, centred, index);
}

QWidget *SortingCenterInfoDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    if (index.column() == CenterColumn)
        return CreateCenterBox(parent, option.rect.height());
    auto *edit = new QLineEdit(parent);
    if (index.column() == PhoneColumn) {
        // Each typed character has to fit: "010-123,456" passes, while a space or a "+" is
        // refused.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[-,0-9]+$")), edit));
        edit->setMaxLength(kPhoneMaxLength);
    } else {
        edit->setMaxLength(kTextMaxLength);
    }
    return edit;
}

QWidget *SortingCenterInfoDelegate::CreateCenterBox(QWidget *parent, int height) const
{
    auto *box = new QComboBox(parent);
    // Lets the user type centres that aren't in the list. It must come before lineEdit(), which is
    // null for a box that isn't editable.
    box->setEditable(true);
    box->lineEdit()->setMaxLength(kCenterMaxLength);
    // One arg call replaces every %1, so a 35 px row puts 35 in all three heights.
    box->setStyleSheet(QStringLiteral("QComboBox{height:%1px;} QComboBox::drop-down:hover{background-image: url();"
                                      "background-color:#CCCCFF;height:%1px;} QComboBox::drop-down:pressed{"
                                      "background-image: url();background-color:#99CCFF;height:%1px;}")
                           .arg(height));
    // Adding the items makes the first one current; setEditorData then overwrites it with the
    // cell's text.
    box->addItems({tr("北京"), tr("上海"), tr("广州"), tr("武汉"), tr("成都"), tr("沈阳"), tr("西安")});
    return box;
}

// The view makes the delegate the editors' event filter: Enter commits,
// Escape cancels. Connected after the text is set, so that only the user's changes count.
void SortingCenterInfoDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setEditText(text);
        // The view can call this again for an open editor when the model changes. The unique
        // connection keeps one edit from being announced twice.
        connect(box, &QComboBox::editTextChanged, this, &SortingCenterInfoDelegate::EditChangedSignal,
                Qt::UniqueConnection);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        connect(edit, &QLineEdit::textChanged, this, &SortingCenterInfoDelegate::EditChangedSignal,
                Qt::UniqueConnection);
    } else {
        QItemDelegate::setEditorData(editor, index);
    }
}

void SortingCenterInfoDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    // Only the box's text is trimmed, so " 北京 " is stored as "北京"; line edits are stored as typed.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        model->setData(index, box->currentText().trimmed(), Qt::EditRole);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
    else
        QItemDelegate::setModelData(editor, model, index);
}

void SortingCenterInfoDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                     const QModelIndex &) const
{
    // The editor covers the whole cell, not just the area of its text.
    editor->setGeometry(option.rect);
}

} // namespace trade
} // namespace Zentrova
