#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {

// What the export dialog decides without widgets: the columns its boxes
// give, the file name it offers, the folder it remembers and the text of an
// export's end.
class WareExportPlan
{
    Q_DECLARE_TR_FUNCTIONS(WareExportPlan)

public:
    // One column box: its field name and whether it is ticked.
    using Box = QPair<QString, bool>;

    // How the progress window shows an export's end.
    struct Outcome
    {
        QString text;
        QString format;
        bool fullBar = false;
        // The file is offered once an item was handled.
        bool offerFile = false;
    };

    static QStringList ColumnList(int kind, const QList<Box> &boxes);
    static QString DefaultFileName(int kind);
    // The folder of the last export in the user's ware.ini; the home folder before one.
    static QString RememberedFolder();
    static void RememberFolder(const QString &filePath);
    static Outcome EndOf(const QString &error, bool canceled, int done, int total, const QString &logName);
};

} // namespace ware
} // namespace Zentrova
