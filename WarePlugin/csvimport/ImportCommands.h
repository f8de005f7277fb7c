#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Zentrova {
namespace ware {

// What the goods window's import commands open: the quick import (kinds 1
// and 3 of the CSV import kinds), the CSV import of the online kinds (4 to
// 10), and the empty templates of kinds 1 and 4 saved where the merchant chooses.
class ImportCommands
{
public:
    // Who started the quick import; the window tells, since only it knows widgets.
    enum class Sender { None, MenuAction, ToolButton, Other };

    struct QuickImport
    {
        // A sender that is none of the command's own: "文件格式错误！" and no dialog.
        bool refused = false;
        int kind = 0;
        QString title;
        // Empty: the dialog hides its tip.
        QString hint;
    };

    // actionData: the menu entry's data, read only for a menu action.
    static QuickImport QuickImportOf(Sender sender, const QVariant &actionData);
    static QString WrongSenderText();

    // The word of an online CSV kind, empty for any other kind (nothing opens).
    static QString CsvKindWord(int kind);
    // "导入%1CSV" with the kind word.
    static QString CsvImportTitle(const QString &kindWord);

    // The file name proposed for the template of a kind; empty: the kind has
    // no template here, nothing is asked.
    static QString TemplateProposedName(int kind);
    static QString TemplateCaption();
    static QString TemplateFilter();
    // Writes the template of a kind with its writer; true only when written,
    // else errorText says why (empty: no reason to tell).
    static bool SaveTemplate(int kind, const QString &path, QString &errorText);
    static QString TemplateSavedText();
    // Sent however the template command ended.
    static void SendTemplateDotLog();

    // Asks the merchant for a path to save to, with the proposed file name; empty: none chosen.
    using AskPath = std::function<QString(const QString &proposedName)>;
    // Shows a message to the merchant.
    using Tell = std::function<void(const QString &text)>;
    // The template command of a kind: asks for the path, writes the template
    // and tells of the success only when the file was written, else of the
    // reason; the dot log is sent in every case.
    static void RunTemplateCommand(int kind, const AskPath &askPath, const Tell &tell);

private:
    static void TellTemplateOutcome(int kind, const QString &path, const Tell &tell);
};

} // namespace ware
} // namespace Zentrova
