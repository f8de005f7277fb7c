#pragma once

#include <QFrame>

class QLabel;

namespace Zentrova {
namespace ware {

// The page of the online CSV imports (kinds 4 to 10) inside
// BaseDialog<ImportWareCSVDlg>, for now without the import itself: it keeps
// the kind and its word and shows them, and reads no file.
class ImportWareCSVDlg : public QFrame
{
    Q_OBJECT

public:
    explicit ImportWareCSVDlg(QWidget *parent = nullptr);

    void SetImportType(int kind);
    int ImportType() const { return m_kind; }

    // The kind's word ("图书", "库存" ...), set by the goods window; empty
    // after construction.
    void SetKindName(const QString &word);
    QString KindName() const { return m_kindName; }

private:
    void ShowKind();

    int m_kind = 0;
    QString m_kindName;
    QLabel *m_kindLabel;
};

} // namespace ware
} // namespace Zentrova
