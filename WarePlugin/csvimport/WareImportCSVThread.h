#pragma once

#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace Zentrova {
namespace ware {

class WareCSVImportImpl;

// What both import threads share: the importer of the dialog's kind, made
// once and kept for later files, the checks before a start in the GUI
// thread, the record loop in the worker, and the importer's signals passed on.
class WareImportCSVThread : public QThread
{
    Q_OBJECT

public:
    // Waits for the worker; a stop has cut its request short.
    ~WareImportCSVThread() override;

    // The CSVImportType, set before anything else.
    void SetImportType(int kind);
    bool InitImporter();
    // Sets and checks the file to import; error says why not.
    bool SetFileName(const QString &path, QString &error);
    bool CheckHeader(QString &error);
    // -1 without an importer.
    qint64 GetRecordCount();
    void StartImport();
    // Asks a running import to stop; nothing before a start.
    void StopImport();
    bool IsImportFinished();

signals:
    void ImportCSVStopSignal();
    void ImportWareStatusSignal(const QString &message);
    void ImportCSVLogFileSignal(const QString &logname);
    void DotLogDataSignal(const QString &message, int nCount);

protected:
    explicit WareImportCSVThread(QObject *parent);
    void run() override;
    virtual bool IsKindOfThread(int kind) const = 0;
    // What the kind is called in the error texts.
    virtual QString KindWord() const = 0;
    virtual void ConnectImporter();

    QSharedPointer<WareCSVImportImpl> m_importer;
    int m_kind = 0;

private:
    QString InitFailedText() const;
};

} // namespace ware
} // namespace Zentrova
