#pragma once

#include "platform/hubnest/LogisticsInfo.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace trade {

// What one-step processing chooses and shows, without widgets: the templates
// it offers, what choosing one does to the form, the choices kept in
// trade.ini for the run, and the run's result lines.
class EasyProcessingChoices
{
    Q_DECLARE_TR_FUNCTIONS(EasyProcessingChoices)

public:
    using LogisticsMap = QMap<int, LOGISTICS_INFO>;

    // One template folder and its company.
    struct Template
    {
        QString folder;
        LOGISTICS_INFO company;
    };

    // What a chosen template makes of the form.
    struct Controls
    {
        // A disabled number is also cleared.
        bool numberEnabled = true;
        // A disabled merge box is also unchecked.
        bool mergeEnabled = true;
        bool printEnabled = true;
        // Hidden when empty.
        QString reminder;
    };

    // What the dialog keeps for the run.
    struct Choice
    {
        LOGISTICS_INFO company;
        bool slips = true;
        bool printRemark = false;
        QString templateName;
        bool merge = false;
        QString firstWaybill;
    };

    // Everything the run reads from trade.ini.
    struct Settings
    {
        int logisticsId = 0;
        QString logisticsName;
        bool slips = true;
        bool printRemark = false;
        QString slipPrinter;
        QString slipPaperName;
        int slipPaperType = 0;
        QString templateName;
        bool merge = false;
        QString firstWaybill;
        QString waybillPrinter;
        float horOffsetMm = 0;
        float verOffsetMm = 0;
    };

    // The folders of templatesDir whose "LogisticsId" is a company of the
    // map, by name; with cash on delivery only companies that take it.
    static QList<Template> Templates(const QString &templatesDir, const LogisticsMap &logistics, bool cod);
    // The entry named saved; 0 when it is gone.
    static int SavedIndex(const QList<Template> &templates, const QString &saved);
    static Controls ForTemplate(const LOGISTICS_INFO &company, bool cod);
    // Paper 6 is the merchant's own slip template, which has no remark.
    static bool RemarkAllowed(int paperType);
    // The remark box of QSB and QSAL merchants is hidden.
    static bool RemarkShown(int userType);
    // At most 50 characters, else 50 and "...".
    static QString ShownAddress(const QString &address);

    // The seven keys of the dialog, in the order the run reads them back.
    static bool Save(const QString &tradeIni, const Choice &choice);
    static Settings Read(const QString &tradeIni);

    // "<font color = red>n</font>" above 0, else "0".
    static QString FailureFigure(int count);
    static QString StockOutLine(int succeeded, int failed, bool merging, int merged);
    static QString SlipLine(int printed, int failed);
    static QString WaybillLine(int printed, int failed);

    static constexpr int SfExpressId = 467;
    static constexpr int PlatformExpressId = 2087;
    static constexpr int OwnSlipTemplate = 6;
};

} // namespace trade
} // namespace Zentrova
