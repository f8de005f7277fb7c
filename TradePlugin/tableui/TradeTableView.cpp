/*
 * Joins the order model, the filter header and the stored column layout into one table. Filter
 * edits reach OnFilterChanged, which passes their texts to the model, restores the selection and
 * updates the corner box. Ticks travel both ways: the box ticks the shown rows, while model
 * reports and the Space key set the box with its signals blocked. Column widths, order and
 * visibility come from CUserConfig, and the view stops listening to its settings signal while it
 * saves them itself. SetTradeModel has to run before most of this has an effect.
 */
#include "TradePlugin/tableui/TradeTableView.h"

#include "TradePlugin/table/TradeColumnLayout.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/NoFocusDelegate.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>

namespace Zentrova {
namespace trade {

namespace {

using zentrova::settings::CUserConfig;
using zentrova::settings::_tagColumnInfo;

const int kHeaderHeight = 62;
const int kRowHeight = 35;
const int kCheckBoxSize = 29;
// Usage statistic of a filter pass over the order list.
const int kStatisticCategory = 1;
const int kStatisticTableFilter = 207010;

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

} // namespace

TradeTableView::TradeTableView(QWidget *parent)
    : QTableView(parent)
{
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSortingEnabled(true);
    viewport()->setMouseTracking(true);
    auto *header = new TradeHeaderView(Qt::Horizontal, this);
    connect(header, &TradeHeaderView::FindEditTextChanged, this, &TradeTableView::OnFilterChanged);
    header->setFixedHeight(kHeaderHeight);
    setHorizontalHeader(header);
    // A child of the header's viewport, so it lies over the titles at the left end rather than in
    // a section of its own.
    m_checkBox = new QCheckBox(header->viewport());
    m_checkBox->setObjectName(QStringLiteral("topCheckBox"));
    m_checkBox->setMouseTracking(true);
    m_checkBox->setGeometry(0, 0, kCheckBoxSize, kCheckBoxSize);
    m_checkBox->show();
    connect(m_checkBox, &QCheckBox::stateChanged, this, &TradeTableView::OnTopCheckboxStateChanged);
    ConnectSettings(true);
    setItemDelegate(new NoFocusDelegate(this));
}

TradeTableView::~TradeTableView() = default;

void TradeTableView::SetTradeModel(TradeTableModel *model)
{
    if (!model)
        return;
    m_model = model;
    connect(m_model, &TradeTableModel::ModelReset, this, &TradeTableView::OnModuleReset);
    setModel(model);
    // The order matters: the hidden columns are worked out from m_model, and the layout needs both
    // that list and the header sections that setModel brings.
    InitHiddenColumns();
    ApplyColumnLayout(true);
    connect(m_model, &TradeTableModel::ModelCheckBoxStateChanged, this, &TradeTableView::OnModelCheckBoxStateChanged);
}

void TradeTableView::SetTopCheckState(int state)
{
    // Without the blocker, stateChanged would run OnTopCheckboxStateChanged and overwrite the
    // ticks of all shown rows with a state that was only meant to be displayed.
    const QSignalBlocker blocker(m_checkBox);
    m_checkBox->setCheckState(Qt::CheckState(state));
}

TradeHeaderView *TradeTableView::Header() const
{
    return static_cast<TradeHeaderView *>(horizontalHeader());
}

void TradeTableView::reInitTableHeader(const QString &strSection, const QString &strField)
{
    // The section name is compared without regard to case, the field name exactly. Changes to
    // other settings are ignored.
    if (m_model && strSection.toLower() == QLatin1String("order") && strField == QLatin1String("OrderColumnOrder"))
        ApplyColumnLayout(false);
}

void TradeTableView::OnModuleReset()
{
    // Clearing the edits emits FindEditTextChanged, so OnFilterChanged runs and hands the emptied
    // texts to the model.
    Header()->OnLabelClicked();
}

void TradeTableView::OnFilterChanged()
{
    if (!m_model)
        return;
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kStatisticTableFilter, 1);
    QList<qint64> selected;
    // The ids are read before the filters change, because the row numbers in the selection mean
    // other orders afterwards.
    m_model->GetOrderIdsAt(selected, SelectedRows());
    m_model->SetFilters(FilterTexts());
    SelectShown(selected);
    // Comes after SetFilters, since both the set of shown rows and their ticks may have changed.
    SetTopCheckState(m_model->ShownCheckState());
}

void TradeTableView::OnTopCheckboxStateChanged(int state)
{
    if (!m_model)
        return;
    m_model->SetShownRowsChecked(state != Qt::Unchecked);
    emit HasOrderChecked(state == Qt::Checked);
}

void TradeTableView::OnModelCheckBoxStateChanged(int state)
{
    emit HasOrderChecked(m_model->HasVisibleCheckedRow());
    // The box takes the state of all shown rows, not the reported one: a report of Qt::Checked
    // while one of three shown rows is unticked must not tick it.
    if (m_checkBox->checkState() != state)
        SetTopCheckState(m_model->ShownCheckState());
}

// Space ticks or unticks the selected rows together, after the first one.
// The key stops here: the check-box cell's own handling would toggle the
// current row a second time.
void TradeTableView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndexList rows = SelectedRows();
    if (event->key() != Qt::Key_Space || !m_model || rows.isEmpty()) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool checked = m_model->ToggleRowsChecked(rows) == Qt::Checked;
    SetTopCheckState(m_model->ShownCheckState());
    // Unticking the selection doesn't mean that no tick is left, as rows outside the selection may
    // still have theirs.
    emit HasOrderChecked(checked || m_model->HasVisibleCheckedRow());
    event->accept();
}

// The view's own save must not come back as a change to apply.
void TradeTableView::hideEvent(QHideEvent *event)
{
    if (m_model) {
        ConnectSettings(false);
        SaveColumnLayout();
        ConnectSettings(true);
    }
    QTableView::hideEvent(event);
}

void TradeTableView::InitHiddenColumns()
{
    m_hiddenColumns = TradeColumnLayout::AlwaysHidden(m_model->UserType(), m_model->Columns());
}

void TradeTableView::ApplyColumnLayout(bool resizeAll)
{
    const QVector<_tagColumnInfo> layout = Config().GetOrderColumnInfo();
    // Nothing is stored yet, so the default widths are applied and saved as the first layout.
    if (layout.isEmpty()) {
        ApplyDefaultLayout();
        return;
    }
    const core::ui::StoredColumnLayout stored = StoredLayout();
    // Record i describes visual position i. The shorter of the two counts ends the loop, so 20
    // records on a header of 25 sections touch no position from 20 on.
    for (int visual = 0; visual < layout.size() && visual < horizontalHeader()->count(); ++visual)
        stored.ApplyRecord(visual, layout.at(visual), resizeAll);
    // Never shown, also where a stored layout lacks them.
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
    // Done last, as the edits follow the final widths, positions and hidden sections.
    Header()->LayoutFilterEdits();
}

void TradeTableView::ApplyDefaultLayout()
{
    const QMap<int, int> widths =
        TradeColumnLayout::DefaultWidths(screen()->availableGeometry().width(), m_model->Columns());
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        setColumnWidth(it.key(), qMax(it.value(), NarrowestWidth(it.key())));
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
    ConnectSettings(false);
    SaveColumnLayout();
    ConnectSettings(true);
}

// A screen's share of a narrow screen may be less than the Chinese texts
// need in the font that stands in for the Windows one.
int TradeTableView::NarrowestWidth(int column) const
{
    QStyleOptionHeader title;
    title.initFrom(horizontalHeader());
    title.section = column;
    title.text = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // Set so that the measured title includes room for the sort arrow, which any column may come
    // to show.
    title.sortIndicator = QStyleOptionHeader::SortDown;
    const QStyle *look = style();
    int narrowest = look->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), horizontalHeader()).width();
    const QFontMetrics cell(m_model->CellFont(), viewport());
    // The focus frame margin plus one on both sides, and one more pixel: a margin of 2 gives 2 * 3
    // + 1 = 7, so a text 50 wide needs 57.
    const int cellMargins = 2 * (look->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    for (const QString &text : m_model->CellTexts().FixedTexts(column))
        narrowest = qMax(narrowest, cell.horizontalAdvance(text) + cellMargins);
    return narrowest;
}

core::ui::StoredColumnLayout TradeTableView::StoredLayout() const
{
    core::ui::StoredColumnLayout layout(horizontalHeader());
    // Applying and saving both start from this object, so the two treat the forced columns alike.
    layout.SetForcedHidden(m_hiddenColumns, false);
    return layout;
}

void TradeTableView::SaveColumnLayout()
{
    const QVector<_tagColumnInfo> layout = StoredLayout().Read(Config().GetOrderColumnInfo());
    // An empty result is not written, which keeps it from replacing the stored layout. A failed
    // write is only logged; the columns on screen stay as they are.
    if (!layout.isEmpty() && !Config().SetOrderColumnInfo(layout))
        ZLOG_ERROR("trade", tr("保存拖拽后订单列信息失败！"));
}

void TradeTableView::ConnectSettings(bool connected)
{
    if (connected)
        connect(&Config(), &CUserConfig::signalSettingsChanged, this, &TradeTableView::reInitTableHeader,
                Qt::UniqueConnection);
    else
        disconnect(&Config(), &CUserConfig::signalSettingsChanged, this, &TradeTableView::reInitTableHeader);
}

QMap<int, QString> TradeTableView::FilterTexts() const
{
    QMap<int, QString> texts;
    const QMap<int, QLineEdit *> edits = Header()->FilterEdits();
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        // isHidden is true only for an edit hidden itself, so the filters still count while the
        // whole view is off screen. The text of a hidden column's edit is left out.
        if (!it.value()->isHidden() && !it.value()->text().isEmpty())
            texts.insert(it.key(), it.value()->text());
    }
    return texts;
}

QModelIndexList TradeTableView::SelectedRows() const
{
    // There is no selection model until a model is set. Otherwise each fully selected row gives
    // one index, in column 0.
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

// A filter that changes the shown rows reads them all again, which drops the
// selection unannounced. The orders still shown are selected again as quietly,
// in their former order: for them nothing changed.
void TradeTableView::SelectShown(const QList<qint64> &orderIds)
{
    // A selection that survived the filter change is left alone.
    if (orderIds.isEmpty() || !SelectedRows().isEmpty())
        return;
    QItemSelection shown;
    for (qint64 orderId : orderIds) {
        // RowOfOrder gives -1 for an order the filters now hide; the validity test below is there
        // to skip it.
        const QModelIndex index = m_model->index(m_model->RowOfOrder(orderId), 0);
        if (index.isValid())
            shown.select(index, index);
    }
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->select(shown, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace trade
} // namespace Zentrova
