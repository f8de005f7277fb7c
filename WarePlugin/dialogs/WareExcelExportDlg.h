#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;

namespace Zentrova {
namespace ware {

// The goods export's page inside BaseDialog<WareExcelExportDlg>, for now
// without the export itself: it keeps the goods, the kind and the online
// flag it is handed and shows them, and writes no file.
class WareExcelExportDlg : public QFrame
{
    Q_OBJECT

public:
    explicit WareExcelExportDlg(QWidget *parent = nullptr);

    // kind: 1 goods, 3 books, 4 audio-video goods; online: offer the
    // online-only option.
    void SetExportWares(const QStringList &clientIds, int kind, bool online);

    QStringList ExportClientIds() const { return m_clientIds; }
    int ExportKind() const { return m_kind; }
    bool IsOnline() const { return m_online; }

private:
    QStringList m_clientIds;
    int m_kind = 1;
    bool m_online = false;
    QLabel *m_summaryLabel;
};

} // namespace ware
} // namespace Zentrova
