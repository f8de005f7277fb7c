#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QString>

#include <functional>

namespace Zentrova {
namespace ware {

// What the CSV import dialog of the online kinds (4 to 10) shows for each
// kind, the texts it says and its template link's work; no widgets.
class ImportWareCSVPlan
{
public:
    struct KindLook
    {
        // The red notice the prompt shows; unchanged when not set.
        bool setsNotice = false;
        QString notice;
        // The template link and its tool tip; an empty link leaves the label
        // as it is, unless clearLink hides and empties it.
        QString templateLink;
        QString templateToolTip;
        bool clearLink = false;
        // The listing choice of new goods, with the help link below it.
        bool listingShown = false;
        bool helpShown = false;
    };

    using AskPath = std::function<QString(const QString &proposedName, const QString &filter)>;
    using Tell = std::function<void(const QString &text)>;

    static KindLook LookOf(int kind);

    // The link to the page on how to fill the fields, from config/marketplace.ini.
    static QString HelpLinkText();
    static QString HelpUrl();

    static QString FirstPrompt();
    static QString ReadyText(const QString &kindName);
    static QString NoFileText(const QString &kindName);
    static QString NotInitialisedText(const QString &kindName);
    static QString CancelQuestion(const QString &kindName);
    static QString CloseQuestion(const QString &kindName);
    // The import parameter of the listing choice.
    static int ListingParam(bool delisting) { return delisting ? 2 : 1; }

    static QString OpenProposedName();
    static QString OpenFilter();

    // The template link: asks where to save the kind's template with its
    // name and filter, writes it and tells how that went; nothing without a path.
    // The attribute updates' templates come through download.
    static void SaveTemplate(int kind, const AskPath &askPath, const Tell &tell,
                             const WareCSVImportImpl::TemplateDownload &download = {});
    static QString TemplateName(int kind);
    static QString TemplateFilter(int kind);

private:
    static KindLook UpdateLook(const QString &notice, const QString &linkLabel, const QString &word);
};

} // namespace ware
} // namespace Zentrova
