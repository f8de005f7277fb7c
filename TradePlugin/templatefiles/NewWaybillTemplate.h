#pragma once

#include "TradePlugin/templatefiles/TemplateFormRules.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace trade {

// A new waybill template as its form gives it: the chosen company, the name
// as typed, the picture field's text and the picture last chosen with 浏览,
// and the paper's size in millimetres as typed.
struct NEW_WAYBILL_TEMPLATE
{
    LOGISTICS_INFO company;
    QString name;
    QString pictureField;
    QString chosenPicture;
    QString width;
    QString height;
};

// What the new-waybill-template dialog decides, without widgets: the
// companies it offers, the checks of its form, and the template made in the
// user's waybill templates folder: the folder <company>_<name> with the
// number script of a template of the same company (the user's own first,
// else the installed one), the chosen picture as template.jpg and the group
// "Info" of template.ini. A folder whose files could not be made goes again.
class NewWaybillTemplate
{
    Q_DECLARE_TR_FUNCTIONS(NewWaybillTemplate)

public:
    using LogisticsMap = QMap<int, LOGISTICS_INFO>;

    // Both folders end with a separator.
    NewWaybillTemplate(const QString &userDir, const QString &systemDir);

    // The merchant's agreement companies in ascending id, without 0 and 1274.
    static QList<LOGISTICS_INFO> Companies(const LogisticsMap &logistics);
    // The folder's name: <company>_<name as typed>.
    static QString TemplateName(const NEW_WAYBILL_TEMPLATE &form);
    // The four required fields, in the form's order.
    static TemplateFormVerdict ValidateInput(const NEW_WAYBILL_TEMPLATE &form);
    // Makes the template of a checked form. Passed when it was made, then
    // with an error message when its group "Info" could not be written.
    TemplateFormVerdict Create(const NEW_WAYBILL_TEMPLATE &form) const;

private:
    TemplateFormVerdict CreateTemplateFiles(const QString &folder, const NEW_WAYBILL_TEMPLATE &form) const;
    TemplateFormVerdict CopyInstalledFiles(const QString &folder, const NEW_WAYBILL_TEMPLATE &form) const;
    static bool CopyFiles(const QString &source, const QString &folder, const QString &picture);
    // The first entry of dir whose name begins with prefix, by name ignoring
    // case, so that a company's base template comes before its derived ones.
    // skipped: the new folder, which has no script yet.
    static QString FirstEntry(const QString &dir, const QString &prefix, const QString &skipped);
    static TemplateFormVerdict Fail(const QString &folder, const QString &message, const QString &log);
    static bool WriteInfoGroup(const QString &folder, const NEW_WAYBILL_TEMPLATE &form);

    QString m_userDir;
    QString m_systemDir;
};

} // namespace trade
} // namespace Zentrova
