#pragma once

#include "PluginRequestFixture.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Zentrova {

namespace Plugin {
class PluginManager;
}

namespace test {

// A fresh plug-in manager over the fake plug-in service, with its warnings
// recorded instead of shown, and helpers for the catalogue a test needs.
class PluginManagerFixture : public PluginRequestFixture
{
public:
    struct Warning
    {
        QString text;
        bool selectable = false;
    };

    bool Start();
    // Destroys the last manager, forgets the requests the server saw, empties
    // the application's plug-in folder and makes a new manager.
    Plugin::PluginManager *NewManager();
    Plugin::PluginManager *Manager() const { return m_manager; }
    QList<Warning> &Warnings() { return m_warnings; }
    QStringList WarningTexts() const;

    // Runs the start-up chain to its end; false when it did not end in time.
    bool RunChain(bool *result = nullptr, QString *errorMsg = nullptr);

    FakePluginService::Category AddCategory(int id, const QString &name, int type = 2, int limitedShow = -1);
    // A native plug-in whose archive holds the sample library.
    FakePluginService::Plugin AddSamplePlugin(int id, int categoryId, const QString &name);
    FakePluginService::Plugin AddWebPlugin(int id, int categoryId, const QString &name);

    // The developers' test file with the given elements, key to value each.
    bool WriteTestFile(const QList<QList<QPair<QString, QString>>> &elements) const;
    QString PluginDir(const QString &name) const;

private:
    Plugin::PluginManager *m_manager = nullptr;
    QList<Warning> m_warnings;
};

} // namespace test
} // namespace Zentrova
