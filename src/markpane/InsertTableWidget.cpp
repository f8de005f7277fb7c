/*
 * Builds the table form with presets for three rows and two columns, and accepts it once rows and
 * columns are filled. SetupUi creates the fields and buttons, PrepareFields then adds the
 * alignment entries and the digit check, and only after that is OK connected. After acceptance the
 * caller reads the values through GetTableStyle, where an empty number becomes 0.
 */
#include "markpane/InsertTableWidget.h"

#include "markpane/TABLE_STYLE.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// text is the preset shown at the start; without one the field starts empty, as HeightEdit does.
QLineEdit *NewTableField(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(60);
    return edit;
}

// Puts an "X" between two fields, as in 3 X 2. The returned layout has no parent until a grid
// takes it in.
QHBoxLayout *PairRow(QWidget *parent, QLineEdit *first, QLineEdit *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("X"), parent));
    row->addWidget(second);
    return row;
}

} // namespace

InsertTableWidget::InsertTableWidget(QWidget *parent)
    : InsertDialogFrame(parent)
{
    SetupUi();
    PrepareFields();
    connect(OkButton, &QPushButton::clicked, this, &InsertTableWidget::OnOk);
}

void InsertTableWidget::SetupUi()
{
    setObjectName(QStringLiteral("InsertTableWidget"));
    resize(220, 231);
    setWindowTitle(tr("插入表格"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    AddSizeRows(grid);
    AddLookRows(grid);
    layout->addLayout(grid);
    layout->addLayout(CreateButtonRow(&OkButton, &CancelButton));
    // Sets the Tab key's path pair by pair, RowEdit to ColumnEdit and so on to CancelButton; the
    // pointers must be set by now, so this stays last.
    const QList<QWidget *> order = {RowEdit, ColumnEdit, WdithEdit, HeightEdit, BorderEdit, SpaceEdit,
                                    FillEdit, AlignCmbox, TitleEdit, OkButton, CancelButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void InsertTableWidget::AddSizeRows(QGridLayout *grid)
{
    RowEdit = NewTableField(this, "RowEdit", QStringLiteral("3"));
    ColumnEdit = NewTableField(this, "ColumnEdit", QStringLiteral("2"));
    WdithEdit = NewTableField(this, "WdithEdit", QStringLiteral("200"));
    HeightEdit = NewTableField(this, "HeightEdit");
    BorderEdit = NewTableField(this, "BorderEdit", QStringLiteral("1"));
    SpaceEdit = NewTableField(this, "SpaceEdit", QStringLiteral("1"));
    FillEdit = NewTableField(this, "FillEdit", QStringLiteral("1"));
    grid->addWidget(new QLabel(tr("行数列数:"), this), 0, 0);
    grid->addLayout(PairRow(this, RowEdit, ColumnEdit), 0, 1);
    grid->addWidget(new QLabel(tr("宽度高度:"), this), 1, 0);
    grid->addLayout(PairRow(this, WdithEdit, HeightEdit), 1, 1);
    grid->addWidget(new QLabel(tr("边框大小:"), this), 3, 0);
    grid->addWidget(BorderEdit, 3, 1);
    grid->addWidget(new QLabel(tr("表格间距:"), this), 4, 0);
    grid->addWidget(SpaceEdit, 4, 1);
    grid->addWidget(new QLabel(tr("表格填充:"), this), 5, 0);
    grid->addWidget(FillEdit, 5, 1);
}

void InsertTableWidget::AddLookRows(QGridLayout *grid)
{
    AlignCmbox = new QComboBox(this);
    AlignCmbox->setObjectName(QStringLiteral("AlignCmbox"));
    // Made without NewTableField, whose maximum width of 60 would leave little room for a caption.
    TitleEdit = new QLineEdit(this);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    TitleEdit->setMaxLength(1024);
    grid->addWidget(new QLabel(tr("对齐方式:"), this), 6, 0);
    grid->addWidget(AlignCmbox, 6, 1);
    grid->addWidget(new QLabel(tr("表格标题:"), this), 7, 0);
    grid->addWidget(TitleEdit, 7, 1);
}

void InsertTableWidget::PrepareFields()
{
    AlignCmbox->addItem(tr("默认"), 0);
    AlignCmbox->addItem(tr("左对齐"), 1);
    AlignCmbox->addItem(tr("居中"), 1);
    AlignCmbox->addItem(tr("右对齐"), 1);
    // One validator serves the five fields: at most five digits, so at most 99999. Fewer digits
    // remain in the field as intermediate input.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{5}")), this);
    for (QLineEdit *edit : {RowEdit, ColumnEdit, BorderEdit, SpaceEdit, FillEdit})
        edit->setValidator(digits);
}

// An emptied number field gives 0, as toInt does for text that is no number; the caption loses its
// outer blanks.
void InsertTableWidget::GetTableStyle(TABLE_STYLE &style) const
{
    style.rows = RowEdit->text().toInt();
    style.columns = ColumnEdit->text().toInt();
    style.width = WdithEdit->text().toInt();
    style.height = HeightEdit->text().toInt();
    style.border = BorderEdit->text().toInt();
    style.cellspacing = SpaceEdit->text().toInt();
    style.cellpadding = FillEdit->text().toInt();
    style.align = AlignCmbox->currentData().toInt();
    style.caption = TitleEdit->text().trimmed();
}

// Only rows and columns are required. The refusal names the first one missing and puts the focus
// there, rows before columns.
void InsertTableWidget::OnOk()
{
    if (RowEdit->text().trimmed().isEmpty())
        Refuse(tr("提示：请输入行数！"), RowEdit);
    else if (ColumnEdit->text().trimmed().isEmpty())
        Refuse(tr("提示：请输入列数！"), ColumnEdit);
    else
        AcceptDialog();
}
