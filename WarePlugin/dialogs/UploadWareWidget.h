#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace Zentrova {
namespace ware {

class HtmlConverter;
class WareUploadThread;

// The upload dialog's content, shown in a BaseDialog: the chosen goods with
// their upload state, the three ways to start, progress and cancelling. It
// runs one WareUploadThread and converts the descriptions' local pictures
// for it in the GUI thread; it never waits for the thread.
class UploadWareWidget : public QFrame
{
    Q_OBJECT

public:
    explicit UploadWareWidget(QWidget *parent = nullptr);
    // A thread still running is cancelled and left to end on its own; no
    // signal of it reaches this widget any more.
    ~UploadWareWidget() override;

    void SetUploadWares(const QList<WARE_LIST_STRUCT> &wares);
    // True until the thread has ended, a confirmed cancel included.
    bool IsThreadRunning() const;
    // For the owner once the dialog was closed: deletes dialog at once when
    // no thread runs, else when it has ended, so the item in flight finishes
    // with its pictures converted and its row written.
    void DeleteDialogWhenDone(QWidget *dialog);

signals:
    void UploadSucceedSignal(const QString &clientId, qint16 state, const WARE_CLASS &srcType,
                             const WARE_CLASS &dstType, int nSucceed, const QString &strSellerCats = QString());
    void NeedToSyncCommentSignal(qint64 newSkuid, qint64 oriSkuid);

public slots:
    void OnCancel();
    void OnUpload();
    void OnUploadAndListing();
    void OnUploadAndDelisting();
    void OnUpdateInfo(int index, qint16 state, const WARE_CLASS &newClass, const WARE_CLASS &oldClass,
                      const QString &info, const QString &strSellerCats = QString());
    void OnUploadFinished(int nSucceed, int nFailed);
    void OnConvertWareImg(entity::WareDataEntity &ware);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupUi();
    void SetupTable();
    QHBoxLayout *CreateButtons();
    void StartUpload(int option);
    void EnsureUploadThread();
    bool ConfirmCancel();
    QString StatusText(const QString &info) const;

    QStringList m_clientIds;
    int m_option = 0;
    WareUploadThread *m_thread = nullptr;
    bool m_uploading = false;
    QSharedPointer<HtmlConverter> m_converter;

    QTableWidget *m_table = nullptr;
    QLabel *m_label = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_uploadAndListing = nullptr;
    QPushButton *m_uploadAndDelisting = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace ware
} // namespace Zentrova
