#pragma once

#include "TradePlugin/shipping/SENDER_INFO.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace Zentrova {
namespace trade {

// What the out-storage dialog decides, without widgets: the companies it
// lists, what choosing one does to the number, merge and insured boxes and
// to the start, the checks before a start with their messages and
// questions, and the texts that say 发货 for the overseas shop (911) where
// the others say 出库.
class StockOutRules
{
    Q_DECLARE_TR_FUNCTIONS(StockOutRules)

public:
    using LogisticsMap = QMap<int, LOGISTICS_INFO>;
    // Finds the user's template folder for a company name and puts the
    // folder's name into it; false when there is none.
    using TemplateFinder = std::function<bool(QString &)>;

    // What a chosen company makes of the controls.
    struct Controls
    {
        // A disabled number is also cleared.
        bool numberEnabled = true;
        // A disabled merge box is also unchecked.
        bool mergeEnabled = true;
        // The insured box is unchecked whenever a company is chosen.
        bool insuredEnabled = false;
        bool startEnabled = true;
        // The warning line; hidden when empty.
        QString warning;
        // The template whose number script checks the typed number.
        QString numberTemplate;
    };

    // How a start, or the check before it, ends.
    struct Verdict
    {
        enum Action { NoAction, OpenTemplateBrowser, OpenSenderEditor };

        bool go = false;
        // An information box.
        QString message;
        // A Yes/No box; only Yes leads to onYes.
        QString question;
        Action onYes = NoAction;
        // An error line on "trade".
        QString log;
        bool focusNumber = false;
    };

    StockOutRules(int userType, bool cod, bool hasWaybill);

    bool Cod() const { return m_cod; }
    bool HasWaybill() const { return m_hasWaybill; }

    // 发货 or 出库.
    QString Word() const;
    QString Title() const;
    QString StartText() const;
    QString MergeText() const;
    QString MergeHint() const;
    QString ProgressFormat() const;
    QString CloseQuestion() const;

    // Merging starts off for the platform express and cash on delivery.
    bool MergeAtStart(int logisticsId) const;
    // Ascending by id; with cash on delivery only the companies that take it.
    QList<LOGISTICS_INFO> Companies(const LogisticsMap &logistics) const;
    // The entry of that id; 0 when none has it.
    static int IndexOf(const QList<LOGISTICS_INFO> &companies, int logisticsId);
    // steps: the run's shipments, merge groups when merging.
    Controls ForCompany(const LOGISTICS_INFO &company, int steps) const;
    // Why the start is refused for a company that ships once a run; empty
    // when it is allowed.
    static QString OneShipmentWarning(const LOGISTICS_INFO &company, int steps);
    QString Selection(int rows, bool merging, int mergeCount) const;

    // The checks of a start with typed numbers: entries listed, current the
    // chosen one (null for none), number the trimmed start number.
    static Verdict CheckInput(int entries, const LOGISTICS_INFO *current, const QString &number,
                              const TemplateFinder &findTemplate);
    // The sender the platform express needs before it starts.
    static Verdict CheckSender(const SENDER_INFO &sender);

    QString EndFormat(bool cancelled) const;
    QString EndText(bool cancelled, int rows, int succeeded, int failed, int merged, bool mergeShown) const;

    // The company last shipped with, as the slip settings keep it; 0 when absent.
    static int StoredLogisticsId(const QString &tradeIni);
    static bool StoreLogisticsId(const QString &tradeIni, int logisticsId);

    static bool IsFactoryShipping(int logisticsId);
    static constexpr int SfExpressId = 467;
    static constexpr int PlatformExpressId = 2087;

private:
    static Verdict Pass();
    static Verdict Refuse(const QString &message, bool focusNumber = false);
    static Verdict CheckTemplate(const QString &companyName, const QString &number, const TemplateFinder &findTemplate);

    int m_userType = 0;
    bool m_cod = false;
    bool m_hasWaybill = false;
};

} // namespace trade
} // namespace Zentrova
