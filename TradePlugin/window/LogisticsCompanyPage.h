#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace Zentrova {
namespace trade {

class LogisticsCompanies;

// The "物流公司" page for now, until the settings window has its own: the
// merchant's companies (the default marked) and the platform's companies
// not chosen yet; "更新" fetches both lists, "添加" chooses a platform
// company, "删除" drops a chosen one, "设为默认" makes it the default.
class LogisticsCompanyPage : public QWidget
{
    Q_OBJECT

public:
    explicit LogisticsCompanyPage(QWidget *parent = nullptr);

    QString Status() const;

private:
    void Fill();
    void Update();
    void Updated(const QString &error);
    void Add();
    void Remove();
    void MakeDefault();
    // The id of the current row of list; -1 without one.
    static int CurrentId(const QListWidget *list);
    void SetBusy(bool busy);

    LogisticsCompanies *m_companies = nullptr;
    QListWidget *m_chosen = nullptr;
    QListWidget *m_unchosen = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_default = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace trade
} // namespace Zentrova
