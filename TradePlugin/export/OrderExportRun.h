#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace Zentrova {
namespace database {
class TradeInterface;
}
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class OrderExcelWriter;

// One export run without widgets: the chosen orders read in blocks and
// written one at a time into a workbook in a private temporary folder, then packed into a
// password-protected archive beside the chosen name. The caller drives the
// steps, so it can keep its window alive and cancel between orders.
class OrderExportRun
{
public:
    // Stopped: an order could not be read or written, and the run ended
    // there; the orders before it are packed as a cancelled run's are.
    enum Outcome { Done, Cancelled, Stopped, Failed };

    explicit OrderExportRun(database::TradeInterface *db);
    ~OrderExportRun();

    // ".zip" is cut only where the name ends with it.
    static QString BaseName(const QString &chosenPath);
    // The process's next sequence number for base, passing over numbers whose
    // archive is already there, so no earlier archive is replaced.
    static int NextSequence(const QString &base);
    static QString ArchivePath(const QString &base, int sequence);
    // The folder of the last archive, kept in the user's trade.ini.
    static QString RememberedFolder();
    static void RememberFolder(const QString &chosenPath);

    // Ascending column indexes, the orders in the order handed in, the name
    // the merchant chose; false when no workbook could be begun.
    bool Begin(const QList<int> &columns, const QList<qint64> &orderIds, const QString &chosenPath);
    // Writes the next order; false when no order is left or the run ends
    // early (an order that cannot be read or written, kept for the final text).
    bool WriteNext();
    void Cancel() { m_cancelled = true; }
    // Saves and packs; the workbook is removed in every case. The sequence
    // number is taken only by a packed archive.
    Outcome Finish();

    int Written() const { return m_exported.size(); }
    int Total() const { return m_orderIds.size(); }
    QString ArchivePath() const { return m_archivePath; }
    QString Password() const { return m_password; }
    QString IdentityNumber() const;
    QList<qint64> ExportedIds() const { return m_exported; }
    // What the usage point says of the orders written.
    QString UsageText() const;
    // The progress window's last text; a finished run names every order handed in.
    QString FinalText(Outcome outcome) const;

private:
    // The orders from m_next on, up to a block; false when they can't be read.
    bool LoadBlock();
    // Ends the run at the order id for reason; false.
    bool Stop(qint64 id, const QString &reason);

    database::TradeInterface *m_db;
    std::unique_ptr<OrderExcelWriter> m_writer;
    QTemporaryDir m_workFolder;
    QString m_workbookPath;
    QString m_archivePath;
    QString m_password;
    // The order that ended the run early and why; empty when none did.
    QString m_stop;
    QList<qint64> m_orderIds;
    QList<qint64> m_exported;
    QHash<qint64, QSharedPointer<utils::entity::OrderDataEntity>> m_block;
    int m_blockEnd = 0;
    int m_next = 0;
    int m_sequence = 0;
    bool m_cancelled = false;
};

} // namespace trade
} // namespace Zentrova
