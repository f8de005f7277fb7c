/*
 * Shows the current user's sender as a single table row and lets the merchant edit it. The
 * constructor prepares the row and loads the data; a click reported by the delegate opens the
 * editor, after which the row is read again from the file and listeners are told.
 */
#include "TradePlugin/window/SenderManageWidget.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "TradePlugin/window/SenderTableDelegate.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kRegionColumnWidth = 200;

} // namespace

SenderManageWidget::SenderManageWidget(QWidget *parent)
    : QWidget(parent)
    , m_table(new QTableView(this))
    , m_model(new QStandardItemModel(0, 6, this))
{
    setObjectName(QStringLiteral("SenderManageWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    m_model->setHorizontalHeaderLabels(
        {tr("所在地区"), tr("详细地址"), tr("邮编"), tr("联系电话"), tr("发货人姓名"), tr("操作")});
    m_table->setModel(m_model);
    auto *delegate = new SenderTableDelegate(m_table);
    m_table->setItemDelegate(delegate);
    connect(delegate, &SenderTableDelegate::ModifySenderInfo, this, &SenderManageWidget::OnSenderInfoModify);
    // LoadSenderInfo() writes into these items without checking them, so the row must be appended
    // before it runs.
    QList<QStandardItem *> row;
    for (int column = 0; column < SenderTableDelegate::ButtonColumn; ++column)
        row.append(new QStandardItem);
    m_model->appendRow(row);
    LoadSenderInfo();
}

// The region and the address are joined as the waybills print them, without separators.
void SenderManageWidget::LoadSenderInfo()
{
    const SENDER_INFO sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    const QString region = sender.Province.trimmed() + sender.City.trimmed() + sender.CityArea.trimmed()
                           + sender.Town.trimmed();
    // The order matches the headers. With province "A", city "B ", area "C", no town and address
    // "12", the first two cells read "ABC" and "ABC12".
    const QStringList texts{region, region + sender.Address.trimmed(), sender.CodeZip.trimmed(),
                            sender.TelPhone.trimmed(), sender.Name.trimmed()};
    for (int column = 0; column < texts.size(); ++column)
        m_model->item(0, column)->setText(texts.at(column));
    m_table->setColumnWidth(0, kRegionColumnWidth);
    m_table->setColumnWidth(1, kRegionColumnWidth);
}

// The row argument is ignored because there is only one sender. The editor's outcome is not looked
// at either: the row is reloaded and the signal sent each time.
void SenderManageWidget::OnSenderInfoModify(int)
{
    SenderInfo::RunEditor(this);
    LoadSenderInfo();
    emit SenderInfoChanged();
}

} // namespace trade
} // namespace Zentrova
