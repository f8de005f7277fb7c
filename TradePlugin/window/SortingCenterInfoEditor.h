#pragma once

#include "TradePlugin/shipping/SORTING_CENTER_INFO.h"

#include <QFrame>
#include <QList>

class QPushButton;
class QTableWidget;

namespace Zentrova {
namespace trade {

// The editor of the user's sorting-centre addresses (SortingCenterInfo.ini),
// one per distribution centre, the content of a
// BaseDialog<SortingCenterInfoEditor>. "保存" writes the table when every row
// has its centre and address and no centre comes twice; the dialog stays
// open. Closing with unsaved changes asks whether to save.
class SortingCenterInfoEditor : public QFrame
{
    Q_OBJECT

public:
    explicit SortingCenterInfoEditor(QWidget *parent = nullptr);

    QTableWidget *Table() const { return m_table; }

public slots:
    void AddInfo();
    void DeleteInfo();
    bool SaveInfo();
    void Cancel();
    void OnEditChanged(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    QPushButton *AddButton(const QString &name, const QString &text);
    void InitTable();
    void FillRows(const QList<SORTING_CENTER_INFO> &centers, int startRow);
    QList<SORTING_CENTER_INFO> TableRows() const;
    QString CellText(int row, int column) const;
    void SetModified(bool modified);

    QString m_path;
    bool m_modified = false;
    QTableWidget *m_table = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace trade
} // namespace Zentrova
