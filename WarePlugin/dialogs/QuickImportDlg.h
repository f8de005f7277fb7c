#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QFrame>

class QLabel;

namespace Zentrova {
namespace ware {

// The quick import's page inside BaseDialog<QuickImportDlg>, for now without
// the import itself: it keeps the kind and the tip it is handed and shows
// them, and reads no file.
class QuickImportDlg : public QFrame
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit QuickImportDlg(QWidget *parent = nullptr);

    // 1 goods CSV in the platform's format, 3 CSV of the other marketplace's assistant.
    void SetImportType(int kind);
    int ImportType() const { return m_kind; }
    // An empty text hides the tip.
    void SetTipText(const QString &text);
    QString TipText() const;

signals:
    // Each goods item stored: the item (the receiver's from then on), its
    // status and seller categories before.
    void OneWareImportFinishedSignal(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before,
                                     QString shopCategorysBefore);

private:
    int m_kind = 0;
    QLabel *m_kindLabel;
    QLabel *m_tipLabel;
};

} // namespace ware
} // namespace Zentrova
