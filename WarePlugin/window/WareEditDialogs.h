#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/commands/NewWareMenu.h"
#include "WarePlugin/query/WareQuery.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace Zentrova {
namespace core {
namespace ui {
template <typename T>
class BaseDialog;
}
} // namespace core

namespace ware {

class SettingsFrame;

// The dialogs of the goods window's editing commands: the editor for a new or
// a stored item, the batch-edit window, the advanced search and the settings
// page. It opens them window-modal over the goods window and hands back what
// they did; what follows in the list is the window's. Every dialog but the
// settings page, which is kept for the next time, goes when it closes.
class WareEditDialogs : public QObject
{
    Q_OBJECT

public:
    explicit WareEditDialogs(QWidget *window);
    ~WareEditDialogs() override;

    // The new item as stored, when the editor saved one.
    bool EditNew(const NewWareMenu::EditorRequest &request, WARE_LIST_STRUCT &saved);
    // title: empty keeps the editor's own.
    void EditStored(const QString &clientId, const QString &title);
    // Takes the rows; true when the batch edit saved, with the rows as stored.
    bool BatchEdit(QList<WARE_LIST_STRUCT> &rows, int editType);
    void AdvanceSearch();
    void Settings();

signals:
    void WareStatusChanged(QString msg, int index);
    void SaveChangeSuccess(WARE_LIST_STRUCT wareStruct);
    void sigWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                 QString strDstSellerCats);
    void AdvanceSearchSignal(Zentrova::ware::WareQuery strWhere);

private:
    void RunModal(QDialog *dialog, const QSize &minimum = QSize());

    QWidget *m_window;
    core::ui::BaseDialog<SettingsFrame> *m_settingsDlg = nullptr;
};

} // namespace ware
} // namespace Zentrova
