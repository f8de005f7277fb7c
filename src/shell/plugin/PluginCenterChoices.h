#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace Plugin {

class PluginManager;

// What the plug-in centre shows and what the merchant changed in it: the
// page of a category, the choices and tool-bar visibilities waiting for OK,
// and sending them. The dialog only shows pages and reports clicks here.
class PluginCenterChoices
{
public:
    enum PageKind {
        // The name is no category (a catalogue refresh removed it): nothing shows.
        UnknownCategory,
        // The shop may not use the category's plug-ins.
        NoPolicy,
        // No plug-ins, or none could be fetched.
        NoPlugins,
        PluginList
    };

    struct Entry
    {
        int pluginId = 0;
        QString name;
        bool checked = false;
    };

    struct Page
    {
        PageKind kind = UnknownCategory;
        int categoryId = 0;
        bool singleChoice = false;
        // The check box "在工具栏显示".
        bool visible = false;
        QList<Entry> entries;
    };

    explicit PluginCenterChoices(PluginManager *manager);

    // The category's page with the pending changes applied. The first page
    // of a category fetches its plug-ins and the subscribed records.
    Page PageOf(const QString &categoryName);

    // The choice buttons' states after the merchant clicked the one at index
    // and Qt turned it to checked. In a single-choice category checking one
    // unchecks all others, and the chosen one cannot be clicked off.
    static QList<bool> AfterClick(QList<bool> states, int index, bool checked, bool singleChoice);

    void MarkPageChanged();
    bool IsPageChanged() const;
    // The names chosen on the page just left, kept for OK when the page changed.
    void KeepPage(const QString &categoryName, const QStringList &chosen);
    void SetVisibility(const QString &categoryName, bool visible);

    QMap<QString, QStringList> PendingChoices() const;
    QMap<QString, bool> PendingVisibilities() const;

    // Sends what waits: the choices, then the visibilities; each is cleared
    // once the server took it. False with the merchant's text on the first
    // failure, and what failed stays pending.
    bool Commit(QString &failure);
    // Forgets everything that waits: the next page shows the stored state.
    void Discard();

private:
    QList<Entry> EntriesOf(const QString &categoryName, int categoryId);

    PluginManager *m_manager;
    bool m_bPageChanged = false;
    QMap<QString, QStringList> m_pendingChoices;
    QMap<QString, bool> m_pendingVisibilities;
};

} // namespace Plugin
} // namespace Zentrova
