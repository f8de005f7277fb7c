#include "database/DatabaseConnector.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

namespace Zentrova {
namespace database {

namespace {

const int kBusyTimeoutMs = 10000;

QString ThreadSuffix()
{
    return QStringLiteral("#thread-%1").arg(quintptr(QThread::currentThreadId()));
}

void CloseAndRemove(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid() && db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A worker thread's connections go when the thread ends: they cannot serve any
// other thread, and a later thread may be given the same id. A QThread closes
// them as it finishes, before its wait() returns: the thread's own storage
// is destroyed only after that, when the program may already be past main()
// and have destroyed the connections' registry. The storage's destructor
// closes those of threads that are no QThread.
class ThreadConnections
{
public:
    ~ThreadConnections() { CloseAll(); }

    void Add(const QString &name)
    {
        if (m_names.isEmpty())
            CloseWhenFinished();
        m_names << name;
    }

    void CloseAll()
    {
        QObject::disconnect(m_finished);
        for (const QString &name : qAsConst(m_names))
            CloseAndRemove(name);
        m_names.clear();
    }

private:
    void CloseWhenFinished();

    QStringList m_names;
    QMetaObject::Connection m_finished;
};

ThreadConnections &ThisThreadsConnections()
{
    static thread_local ThreadConnections connections;
    return connections;
}

// finished() is sent from the finishing thread itself, so the storage reached
// is that thread's.
void ThreadConnections::CloseWhenFinished()
{
    QThread *thread = QThread::currentThread();
    m_finished = QObject::connect(thread, &QThread::finished, thread, [] { ThisThreadsConnections().CloseAll(); },
                                  Qt::DirectConnection);
}

bool IsMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void ForgetWhenThreadEnds(const QString &name)
{
    if (!IsMainThread())
        ThisThreadsConnections().Add(name);
}

} // namespace

DatabaseConnector::DatabaseConnector() = default;

DatabaseConnector::~DatabaseConnector()
{
    for (const QString &name : QSqlDatabase::connectionNames())
        CloseAndRemove(name);
}

QString DatabaseConnector::ConnectionName(const QString &path)
{
    return path + ThreadSuffix();
}

QSqlDatabase DatabaseConnector::OpenInThisThread(const QString &path) const
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName(path), false);
    return db.isOpen() ? db : QSqlDatabase();
}

QSqlDatabase DatabaseConnector::Open(const QString &path)
{
    if (path.isEmpty())
        return QSqlDatabase();
    const QString name = ConnectionName(path);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (db.isValid())
        db.open();
    ForgetWhenThreadEnds(name);
    return db;
}

} // namespace database
} // namespace Zentrova
