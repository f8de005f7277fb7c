#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvimport/ImportCommands.h"

#include <QObject>
#include <QSet>

class QDialog;
class QWidget;

namespace Zentrova {
namespace ware {

class WareClassification;
class WareEditerWidget;
class WareTableView;
class WareTableViewModel;

// The goods window's commands that carry goods in and out: the imports with
// their templates, the exports and the product pages of online goods, run
// from the window's slots. What is decided lies in
// ImportCommands, WareExportSelection, BookAudioVideoCheck and WareItemPages,
// this only opens the dialogs and messages. Imports and exports go no further
// while the editor keeps changes whose save was refused.
class WareTransferCommands : public QObject
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    // All of them are the window's and live as long as it does.
    WareTransferCommands(QWidget *window, WareTableView *table, WareTableViewModel *model, WareClassification *tree,
                         WareEditerWidget *editor);

    // Whether the checked goods of the categories may go out as books (kind
    // 3) or audio-video goods (kind 4); refusals and the question are shown.
    bool CheckBookAudioVideoWares(const QSet<qint64> &cids, int kind);

    // from: what ran the command, a menu entry with its kind in its data or
    // the tool button. The entry's kind (1 or 3), 1 for the tool button.
    void QuickImport(const QObject *from);
    // The kind (4 to 10) from the menu entry's data.
    void ImportCSV(const QObject *from);
    void VenderImport();
    // The empty template of the kind in the menu entry's data (1 or 4).
    void DownloadImportBookTemplate(const QObject *from);
    // The marketplace's template of the kind in the menu entry's data.
    void DownloadOnlineImportTemplate(const QObject *from);
    void CSVExport();
    // The export kind (3 books, 4 audio-video goods) from the menu entry's data.
    void ExportBookAudioVideo(const QObject *from);
    void OpenWareUrls();

signals:
    // Each item an import stored: the item (the receiver's from then on),
    // its status and seller categories before.
    void OneWareStored(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before, QString shopCategorysBefore);
    // An import has ended and may have changed the item the editor shows.
    void StoredWaresChanged();

private:
    static ImportCommands::Sender SenderKind(const QObject *from);
    // Rows checked in the table; none: the export's message and false.
    bool TakeCheckedRows(QList<WARE_LIST_STRUCT> &rows);
    void RunModal(QDialog &dialog);
    void OpenExportDialog(const QStringList &clientIds, int kind, bool online);
    void Tell(const QString &text);
    bool Ask(const QString &question);

    QWidget *m_window;
    WareTableView *m_table;
    WareTableViewModel *m_model;
    WareClassification *m_tree;
    WareEditerWidget *m_editor;
};

} // namespace ware
} // namespace Zentrova
