/*
 * Builds the widgets that template forms share: a name field's input limits, the width and height
 * box, and the tick list with its buttons. The makers create widgets under the caller's parent and
 * return pointers to them, and connect no signals. The caller therefore has to run
 * SyncTemplateTickButtons after ticks change, since the buttons don't follow the list by
 * themselves.
 */
#include "TradePlugin/templates/TemplateFormParts.h"

#include "TradePlugin/templatefiles/TemplateFormRules.h"
#include "common/core/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kTemplateNameLength = 20;
const int kTemplateSizeLength = 5;

// Limits typing by length and by pattern. The edit is made the validator's parent because
// setValidator takes no ownership. Text set from code with setText is cut to the length but not
// checked against the pattern.
void AcceptInput(QLineEdit *edit, const QString &pattern, int length)
{
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Takes the widgets' parent from the grid, so the grid must already be installed on its box.
QLineEdit *AddSizeRow(QGridLayout *grid, int row, const char *labelName, const QString &text, const char *fieldName,
                      const char *unitName)
{
    QWidget *box = grid->parentWidget();
    auto *field = Named(new QLineEdit(box), fieldName);
    QLabel *label = Named(new QLabel(text, box), QLatin1String(labelName));
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(Named(new QLabel(QObject::tr("毫米"), box), QLatin1String(unitName)), row, 2);
    return field;
}

} // namespace

void AcceptTemplateNames(QLineEdit *name)
{
    AcceptInput(name, TemplateNamePattern(), kTemplateNameLength);
}

TemplateSizeBox MakeTemplateSizeBox(QWidget *parent, const TemplateSizeNames &names, const QString &widthText,
                                    const QString &heightText, const QString &pattern)
{
    auto *box = Named(new QGroupBox(QObject::tr("模板实际大小"), parent), names.box);
    auto *grid = new QGridLayout(box);
    // Braced initialisers run left to right, so the width row is created before the height row,
    // which also puts it first in the default tab order.
    const TemplateSizeBox parts{box, AddSizeRow(grid, 0, names.widthLabel, widthText, names.width, names.widthUnit),
                                AddSizeRow(grid, 1, names.heightLabel, heightText, names.height, names.heightUnit)};
    // Five characters leave room for a value such as 123.4, the point included.
    AcceptInput(parts.width, pattern, kTemplateSizeLength);
    AcceptInput(parts.height, pattern, kTemplateSizeLength);
    QLabel *note = Named(
        new QLabel(
            QObject::tr("注意：实际大小是指现实中沿着快递单边缘用尺子量出来的尺寸，至多保留一位小数，请确保正确输入。"),
            box),
        QLatin1String(names.note));
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 3);
    return parts;
}

QListWidget *MakeTemplateTickList(QWidget *parent)
{
    auto *list = Named(new QListWidget(parent), "m_ListWidget");
    list->setGeometry(1, 1, 221, 330);
    list->setStyleSheet(QStringLiteral("QListWidget{border: 1px solid #dfdfdf;}"));
    list->setSpacing(3);
    return list;
}

void AddTemplateTickItems(QListWidget *list, const QStringList &names)
{
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, list);
        // An item shows a check box only once it has a check state, so the unticked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

void TickAllTemplates(QListWidget *list, bool ticked)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Counts the ticked rows afresh on each call. With 2 of 3 rows ticked, deleting is enabled and the
// select-all box is cleared; at 3 of 3 the box is ticked. setChecked can emit toggled but not
// clicked, so a handler that ticks all rows belongs on clicked.
void SyncTemplateTickButtons(QListWidget *list, QCheckBox *selectAll, QPushButton *deleteButton)
{
    int ticked = 0;
    for (int row = 0; row < list->count(); ++row)
        ticked += list->item(row)->checkState() == Qt::Checked ? 1 : 0;
    deleteButton->setEnabled(ticked > 0);
    selectAll->setChecked(ticked == list->count());
}

TemplateTickButtons MakeTemplateTickButtons(QWidget *parent)
{
    const TemplateTickButtons buttons{Named(new QCheckBox(QObject::tr("全选"), parent), "m_SelectAllCheckBox"),
                                      Named(new QPushButton(QObject::tr("删除"), parent), "m_DelBtn"),
                                      Named(new QPushButton(QObject::tr("取消"), parent), "m_CancelBtn")};
    // Nothing is ticked at the start; SyncTemplateTickButtons enables it later.
    buttons.deleteButton->setEnabled(false);
    return buttons;
}

} // namespace trade
} // namespace Zentrova
