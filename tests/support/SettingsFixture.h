#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace Zentrova {
namespace test {

// A temporary application folder for the settings databases and the user's
// secret key; one per test program, since the stores are bound once per process.
class SettingsFixture
{
public:
    SettingsFixture();

    bool IsValid() const;
    QString FilePath(const QString &relative) const;
    QString KeyFilePath() const;

    // Looks at a file through a connection of its own, as another program would.
    // The first column of the first row; invalid when there is none or the statement fails.
    static QVariant Scalar(const QString &dbPath, const QString &sql, const QVariantList &values = QVariantList());
    static bool Exec(const QString &dbPath, const QString &sql);
    static QVariant StoredValue(const QString &dbPath, const QString &section, const QString &field);

private:
    QTemporaryDir m_dir;
};

} // namespace test
} // namespace Zentrova
