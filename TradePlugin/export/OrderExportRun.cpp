/*
 * Carries one export from chosen orders to a password-protected archive. Begin picks the archive
 * name and writes the header; the caller then repeats WriteNext until it returns false, and calls
 * Finish to save, pack and delete the plain workbook. Orders come from the database in blocks and
 * go to the writer one at a time. A cancel or an order that fails ends the writing early, yet
 * Finish still packs what was written. The texts at the end draw on the ids exported and the stop
 * reason.
 */
#include "TradePlugin/export/OrderExportRun.h"

#include "TradePlugin/Database/TradeInterface.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/export/OrderExcelWriter.h"
#include "TradePlugin/export/TradeArchiveSetup.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "platform/sevenzip/ArchiveClient.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

namespace Zentrova {
namespace trade {

namespace {

// Six digits from the system's generator, leading zeros kept: the password
// guards the exported orders.
QString NewPassword()
{
    // bounded gives 0 to 999999, and the padding turns 42 into 000042.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

// Shared by every run of the process: the merchant tells the archives'
// passwords apart by it.
int g_sequence = 1;
const int kBlockOrders = 200;

} // namespace

OrderExportRun::OrderExportRun(database::TradeInterface *db)
    : m_db(db)
{
}

OrderExportRun::~OrderExportRun()
{
    // Covers a run dropped before Finish. After Finish the file is already gone and the removal
    // does nothing.
    if (!m_workbookPath.isEmpty())
        QFile::remove(m_workbookPath);
}

QString OrderExportRun::BaseName(const QString &chosenPath)
{
    // The match is case-sensitive: "orders.zip" becomes "orders", while "orders.ZIP" stays whole
    // and gets the number and ".zip" appended.
    return chosenPath.endsWith(QLatin1String(".zip")) ? chosenPath.chopped(4) : chosenPath;
}

int OrderExportRun::NextSequence(const QString &base)
{
    // If 0001 and 0002 exist for base, the answer is 3. The number isn't used up by asking; Finish
    // moves it on once an archive is packed.
    while (QFileInfo::exists(ArchivePath(base, g_sequence)))
        ++g_sequence;
    return g_sequence;
}

QString OrderExportRun::ArchivePath(const QString &base, int sequence)
{
    return QStringLiteral("%1.%2.zip").arg(base).arg(sequence, 4, 10, QLatin1Char('0'));
}

QString OrderExportRun::RememberedFolder()
{
    utils::IniSetting ini(network::config::GetTradeIniPath(network::config::CurrentUid()));
    return utils::DialogStartFolder(ini.GetText(QStringLiteral("TradeExport"), QStringLiteral("TradeExportPath")));
}

void OrderExportRun::RememberFolder(const QString &chosenPath)
{
    utils::IniSetting ini(network::config::GetTradeIniPath(network::config::CurrentUid()));
    ini.SetValue(QStringLiteral("TradeExport"), QStringLiteral("TradeExportPath"),
                 QFileInfo(chosenPath).absolutePath());
}

QString OrderExportRun::IdentityNumber() const
{
    // Padded as in ArchivePath, so the number sent with the password matches the one in the file
    // name: 7 is 0007 in both.
    return QStringLiteral("%1").arg(m_sequence, 4, 10, QLatin1Char('0'));
}

// The plain workbook never lies beside the archive: only the archive is
// meant to leave the machine.
bool OrderExportRun::Begin(const QList<int> &columns, const QList<qint64> &orderIds, const QString &chosenPath)
{
    // The temporary folder is created with this object, and that can fail, for instance on a full
    // disk.
    if (!m_workFolder.isValid())
        return false;
    const QString base = BaseName(chosenPath);
    m_sequence = NextSequence(base);
    m_archivePath = ArchivePath(base, m_sequence);
    m_workbookPath = m_workFolder.filePath(QFileInfo(base).fileName() + QStringLiteral(".xls"));
    m_orderIds = orderIds;
    m_writer.reset(new OrderExcelWriter(m_workbookPath, 0));
    m_writer->SetColumns(columns);
    return m_writer->WriteHeader();
}

// Orders without items are passed over uncounted; one that can't be read,
// gone from the database, or that the workbook refuses ends the run.
bool OrderExportRun::WriteNext()
{
    // Loops just to pass over orders without items; a call writes at most one order, so the caller
    // regains control and can cancel between orders.
    while (m_writer && !m_cancelled && m_next < m_orderIds.size()) {
        const qint64 id = m_orderIds.at(m_next);
        // Both counters start at 0, so the first call loads. With 450 orders, blocks load at 0,
        // 200 and 400, the last holding 50.
        if (m_next >= m_blockEnd && !LoadBlock())
            return Stop(id, QObject::tr("读取失败"));
        ++m_next;
        // An id the database didn't return gives a null pointer here, which ends the run.
        const QSharedPointer<utils::entity::OrderDataEntity> order = m_block.value(id);
        if (!order)
            return Stop(id, QObject::tr("已不在本地订单库中"));
        if (order->GetItemsCount() <= 0)
            continue;
        if (!m_writer->AddOrder(*order))
            return Stop(id, m_writer->Refusal());
        // Only written orders are listed, so Written can stay below Total even when the run
        // finishes normally.
        m_exported << id;
        return true;
    }
    return false;
}

bool OrderExportRun::Stop(qint64 id, const QString &reason)
{
    m_stop = QObject::tr("订单%1%2").arg(QString::number(id), reason);
    ZLOG_ERROR("trade", QObject::tr("导出订单中断：%1").arg(m_stop));
    return false;
}

// One statement per block: a statement per order took most of a long run.
bool OrderExportRun::LoadBlock()
{
    m_blockEnd = qMin(m_next + kBlockOrders, m_orderIds.size());
    bool ok = true;
    const QList<utils::entity::OrderDataEntity *> orders =
        m_db->LoadOrders(m_orderIds.mid(m_next, m_blockEnd - m_next), ok);
    m_block.clear();
    // The block takes ownership of the loaded orders. This happens even when ok is false, so a
    // partly loaded list is still freed.
    for (utils::entity::OrderDataEntity *order : orders)
        m_block.insert(order->GetOrderId(), QSharedPointer<utils::entity::OrderDataEntity>(order));
    return ok;
}

OrderExportRun::Outcome OrderExportRun::Finish()
{
    // Without a writer, as when Begin failed early or Finish has already run, nothing is packed
    // and the outcome is Failed.
    const bool saved = m_writer && m_writer->Save();
    if (m_writer)
        m_writer->Release();
    m_writer.reset();
    m_password = NewPassword();
    const bool packed =
        saved && archive::CompressFileWithPassword(TradeArchiveSetup(), m_archivePath, m_workbookPath, m_password);
    // Removed whether or not packing worked, so the unprotected orders don't stay on the disk.
    QFile::remove(m_workbookPath);
    if (!packed) {
        // No archive was made, so there is nothing this password could open.
        m_password.clear();
        return Failed;
    }
    g_sequence = m_sequence + 1;
    // Tested before the cancel flag: a run both stopped by an order and cancelled reports the
    // order and its reason.
    if (!m_stop.isEmpty())
        return Stopped;
    return m_cancelled ? Cancelled : Done;
}

QString OrderExportRun::UsageText() const
{
    QStringList ids;
    for (qint64 id : m_exported)
        ids << QString::number(id);
    return QObject::tr("导出了%1个订单，订单号：%2").arg(Written()).arg(ids.join(QLatin1Char(';')));
}

QString OrderExportRun::FinalText(Outcome outcome) const
{
    switch (outcome) {
    case Cancelled:
        return QObject::tr("导出订单被取消，完成导出了%1个订单,未完成%2个订单").arg(Written()).arg(Total() - Written());
    case Stopped:
        // One arg call with all three texts fills the places in a single pass, so a percent sign
        // in the stop reason isn't taken for a place marker.
        return QObject::tr("导出订单中断：%1，完成导出了%2个订单,未完成%3个订单")
            .arg(m_stop, QString::number(Written()), QString::number(Total() - Written()));
    case Failed:
        return QObject::tr("导出订单失败，未能生成加密压缩文件");
    default:
        // Orders without goods are passed over unwritten; the text names all the merchant chose.
        return QObject::tr("完成导出%1个订单").arg(Total());
    }
}

} // namespace trade
} // namespace Zentrova
