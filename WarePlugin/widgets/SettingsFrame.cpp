#include "WarePlugin/widgets/SettingsFrame.h"

#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/core/ui/ParentDialog.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

using zentrova::settings::_tagColumnInfo;

const int kSettingsBoxesPerRow = 4;
const int kSettingsStocklessModel = 1;

zentrova::settings::CUserConfig &SettingsFrameConfig()
{
    return zentrova::settings::CUserConfig::Instance();
}

} // namespace

SettingsFrame::SettingsFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    BuildForm();
    BuildColumnPage();
    m_pOKBtn->setDefault(true);
    m_pApplyBtn->setEnabled(false);
    connect(m_pTabList, &QListWidget::currentItemChanged, this, &SettingsFrame::OnTabChanged);
    connect(m_pOKBtn, &QPushButton::clicked, this, &SettingsFrame::OnOK);
    connect(m_pApplyBtn, &QPushButton::clicked, this, &SettingsFrame::OnApply);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SettingsFrame::OnCancel);
    m_pTabList->setCurrentRow(0);
}

void SettingsFrame::BuildForm()
{
    setObjectName(QStringLiteral("SettingsFrame"));
    setWindowModality(Qt::WindowModal);
    resize(560, 362);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setMouseTracking(true);
    setWindowTitle(tr("商品管理设置"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(15, 15, 0, 0);
    auto *pageRow = new QHBoxLayout;
    m_pTabList = new QListWidget(this);
    m_pTabList->setObjectName(QStringLiteral("m_pTabList"));
    m_pTabList->setMaximumWidth(160);
    m_pTabList->addItem(tr("商品列表"));
    pageRow->addWidget(m_pTabList);
    m_pPageLayout = new QVBoxLayout;
    m_pPageLayout->setObjectName(QStringLiteral("m_pPageLayout"));
    m_pPageLayout->setSpacing(0);
    m_pPageLayout->setContentsMargins(0, 0, 5, 0);
    pageRow->addLayout(m_pPageLayout);
    outer->addLayout(pageRow);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    BuildButtonRow(outer);
}

void SettingsFrame::BuildButtonRow(QVBoxLayout *outer)
{
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 8, 0);
    buttons->addItem(new QSpacerItem(263, 46, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_pOKBtn = NewButton("m_pOKBtn", tr("保存并关闭")));
    buttons->addWidget(m_pApplyBtn = NewButton("m_pApplyBtn", tr("保存")));
    buttons->addWidget(m_pCancelBtn = NewButton("m_pCancelBtn", tr("取消")));
    outer->addLayout(buttons);
}

QPushButton *SettingsFrame::NewButton(const char *objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(75, 23);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Check, template name, goods number, title and category are always shown;
// stock is no column for merchants who keep none.
QList<int> SettingsFrame::OfferedColumns()
{
    QList<int> columns = TableInfo::Instance()->GetColumnTitles().keys();
    for (const int fixed : {kColumnCheck, kColumnCid, kColumnWareId, kColumnTemplateName, kColumnTitle})
        columns.removeAll(fixed);
    if (UserInfo::Instance()->GetUserType() == kSettingsStocklessModel)
        columns.removeAll(kColumnStock);
    return columns;
}

void SettingsFrame::BuildColumnPage()
{
    m_pColumnPage = new QFrame(this);
    m_pColumnPage->setMouseTracking(true);
    m_pColumnPage->hide();
    m_pPageLayout->addWidget(m_pColumnPage);
    m_pages << m_pColumnPage;
    auto *grid = new QGridLayout(m_pColumnPage);
    grid->setVerticalSpacing(20);
    AddColumnBoxes(grid, OfferedColumns());
    AddSelectAllAndNote(grid);
}

void SettingsFrame::AddColumnBoxes(QGridLayout *grid, const QList<int> &columns)
{
    QHash<int, _tagColumnInfo> stored;
    for (const _tagColumnInfo &record : SettingsFrameConfig().GetWareColumnInfo())
        stored.insert(record.column, record);
    const QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    for (const int column : columns) {
        auto *box = new QCheckBox(titles.value(column), m_pColumnPage);
        box->setObjectName(QString::number(column));
        box->setChecked(!stored.contains(column) || stored.value(column).visible);
        connect(box, &QCheckBox::clicked, this, &SettingsFrame::OnOptionsEdited);
        connect(box, &QCheckBox::clicked, this, &SettingsFrame::OnShowColumn);
        const int place = m_columnBoxes.size();
        grid->addWidget(box, place / kSettingsBoxesPerRow, place % kSettingsBoxesPerRow);
        m_columnBoxes << box;
    }
}

void SettingsFrame::AddSelectAllAndNote(QGridLayout *grid)
{
    const int row = (m_columnBoxes.size() + kSettingsBoxesPerRow - 1) / kSettingsBoxesPerRow;
    m_pSelectAll = new QCheckBox(tr("全选"), m_pColumnPage);
    m_pSelectAll->setObjectName(QStringLiteral("selectAll"));
    m_pSelectAll->setChecked(AllColumnsChecked());
    connect(m_pSelectAll, &QCheckBox::clicked, this, &SettingsFrame::OnOptionsEdited);
    connect(m_pSelectAll, &QCheckBox::clicked, this, &SettingsFrame::OnSelectedAll);
    grid->addWidget(m_pSelectAll, row, 0);
    grid->setRowStretch(row + 1, 1);
    auto *note = new QLabel(tr("说明：您可以选择以上选项，自定义商品列表展示内容，同时可\n拖拽表头，改变前后排列顺序。"),
                            m_pColumnPage);
    note->setObjectName(QStringLiteral("note"));
    grid->addWidget(note, row + 2, 0, 1, kSettingsBoxesPerRow);
}

bool SettingsFrame::AllColumnsChecked() const
{
    for (const QCheckBox *box : m_columnBoxes) {
        if (!box->isChecked())
            return false;
    }
    return true;
}

void SettingsFrame::OnTabChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(previous)
    const int shown = m_pTabList->row(current);
    if (shown < 0 || shown >= m_pages.size())
        return;
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i == shown);
}

void SettingsFrame::OnOptionsEdited()
{
    m_bModified = true;
    m_pApplyBtn->setEnabled(true);
}

void SettingsFrame::OnShowColumn(bool checked)
{
    m_pSelectAll->setChecked(checked && AllColumnsChecked());
}

void SettingsFrame::OnSelectedAll(bool checked)
{
    for (QCheckBox *box : qAsConst(m_columnBoxes))
        box->setChecked(checked);
}

void SettingsFrame::OnApply()
{
    if (m_bModified && SaveColumnSettings()) {
        m_pApplyBtn->setEnabled(false);
        m_bModified = false;
    }
}

// A failed store keeps the dialog open, with "保存" still offered.
void SettingsFrame::OnOK()
{
    if (m_bModified) {
        if (!SaveColumnSettings())
            return;
        m_pApplyBtn->setEnabled(false);
        m_bModified = false;
    }
    core::ui::CloseParentDialog(this);
}

void SettingsFrame::OnCancel()
{
    core::ui::CloseParentDialog(this);
}

void SettingsFrame::closeEvent(QCloseEvent *event)
{
    m_pApplyBtn->setEnabled(false);
    m_bModified = false;
    LoadColumnSettings();
    event->accept();
}

// Order and widths stay as stored; columns without a box are written shown
// and the goods table keeps its own rules for them. Nothing stored yet
// stores an empty layout, for which the table takes its default widths.
bool SettingsFrame::SaveColumnSettings()
{
    QVector<_tagColumnInfo> layout;
    for (const _tagColumnInfo &record : SettingsFrameConfig().GetWareColumnInfo()) {
        _tagColumnInfo chosen(record.column, record.width, true);
        for (const QCheckBox *box : qAsConst(m_columnBoxes)) {
            if (box->objectName().toInt() == record.column)
                chosen.visible = box->isChecked();
        }
        layout << chosen;
    }
    return SettingsFrameConfig().SetWareColumnInfo(layout);
}

void SettingsFrame::LoadColumnSettings()
{
    bool allShown = true;
    const QVector<_tagColumnInfo> stored = SettingsFrameConfig().GetWareColumnInfo();
    for (QCheckBox *box : qAsConst(m_columnBoxes)) {
        for (const _tagColumnInfo &record : stored) {
            if (record.column != box->objectName().toInt())
                continue;
            box->setChecked(record.visible);
            allShown = allShown && record.visible;
        }
    }
    m_pSelectAll->setChecked(allShown);
}

} // namespace ware
} // namespace Zentrova
