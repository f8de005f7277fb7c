// Build tool: lays the installed waybill templates out from the tree. Each
// template folder's template.ini is copied, its plain script.js scrambled
// into AwbEngine as the templates ship their scripts, and template.jpg drawn
// at the template's paper size with a box and caption for every item.
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "common/utils/IniTextFormat.h"
#include "support/WaybillTemplateFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTextStream>

namespace {

using Zentrova::test::WaybillTemplateFixture;
using Zentrova::trade::AwbCreateFactory;
using Zentrova::trade::TemplateItemEntry;

bool CopyIni(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first. With
    // nothing there, remove just returns false, which is ignored.
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool ScrambleScript(const QString &from, const QString &to)
{
    QFile plain(from);
    // The script is optional: a template folder without script.js counts as done and nothing is
    // written for it.
    if (!plain.exists())
        return true;
    QFile scrambled(to);
    if (!plain.open(QIODevice::ReadOnly) || !scrambled.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = AwbCreateFactory::Scramble(plain.readAll());
    // write returns -1 on an error, or the number of bytes taken, so anything but the full size
    // fails the template.
    return scrambled.write(bytes) == bytes.size();
}

bool DrawPicture(const QString &iniPath, const QString &folder)
{
    QSettings ini(iniPath, Zentrova::utils::IniTextFormat::Format());
    WaybillTemplateFixture::Groups groups;
    for (const QString &group : ini.childGroups()) {
        // Info holds the paper size read below; each other group is taken as an item to draw.
        if (group != QLatin1String("Info"))
            groups.insert(group, TemplateItemEntry::ReadGroup(ini, group));
    }
    const QSizeF paper(ini.value(QStringLiteral("Info/Width")).toDouble(),
                       ini.value(QStringLiteral("Info/Height")).toDouble());
    // A missing or non-numeric size reads as 0, and isEmpty is true once either side is 0 or less:
    // Width=100 without Height gives 100 x 0, so the template fails before drawing.
    return !paper.isEmpty() && WaybillTemplateFixture::WriteBackground(folder, groups, paper);
}

bool LayOut(const QDir &tree, const QString &name, const QDir &installed)
{
    const QString folder = installed.filePath(name);
    const QString ini = tree.filePath(name + QStringLiteral("/template.ini"));
    // The folder must exist before the three steps write into it; mkpath also succeeds when it is
    // already there. The first step to fail skips the rest.
    return QDir().mkpath(folder) && CopyIni(ini, folder + QStringLiteral("/template.ini"))
           && ScrambleScript(tree.filePath(name + QStringLiteral("/script.js")), folder + QStringLiteral("/AwbEngine"))
           && DrawPicture(ini, folder);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first
    // for the build to draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: zv_waybill_templates <tree folder> <installed templates folder>\n";
        return 2;
    }
    const QDir tree(args.at(0));
    const QDir installed(args.at(1));
    for (const QString &name : tree.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!LayOut(tree, name, installed)) {
            QTextStream(stderr) << "zv_waybill_templates: cannot lay out " << name << '\n';
            // One failed template ends the run with an error; folders laid out before it stay.
            return 1;
        }
    }
    return 0;
}
