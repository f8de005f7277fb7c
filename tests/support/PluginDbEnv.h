#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace Zentrova {
namespace test {

// An application folder in a temporary place where a plug-in's databases open
// as in the program, through the database library, under
// users/<uid>/plugin/; each new user starts with no files.
class PluginDbEnv
{
public:
    bool IsValid() const { return m_dir.isValid(); }
    QString Uid() const { return m_uid; }
    // Switches to a user with no files yet, whose databases the library opens
    // from now on.
    void UseNewUser();

protected:
    PluginDbEnv();
    ~PluginDbEnv() = default;

    QString RootDir() const { return m_dir.path(); }
    // The first column of the first row, read through a connection of the test's own.
    static QVariant ScalarIn(const QString &path, const QString &sql);
    // One statement through a connection of the test's own; it may hold ";"
    // itself (a trigger's body).
    static bool ExecIn(const QString &path, const QString &statement);

private:
    QTemporaryDir m_dir;
    QString m_uid;
    int m_users = 0;
};

} // namespace test
} // namespace Zentrova
