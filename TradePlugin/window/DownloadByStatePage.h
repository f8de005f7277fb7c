#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

namespace Zentrova {
namespace trade {

// The page of "按状态下载…": the order states to fetch and the time range,
// the last week until now by default.
class DownloadByStatePage : public QWidget
{
    Q_OBJECT

public:
    explicit DownloadByStatePage(QWidget *parent = nullptr);

    // Bits of ZekSearchOrder::StateBit.
    int States() const;
    void SetStates(int states);
    QDateTime Start() const;
    QDateTime End() const;
    void SetRange(const QDateTime &start, const QDateTime &end);

private:
    QList<QCheckBox *> m_states;
    QDateTimeEdit *m_start = nullptr;
    QDateTimeEdit *m_end = nullptr;
};

} // namespace trade
} // namespace Zentrova
