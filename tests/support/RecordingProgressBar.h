#pragma once

#include <QObject>

namespace Zentrova {
namespace test {

// Stands for a progress bar where no widget may be: keeps the range and
// every value it is given.
class RecordingProgressBar : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int Maximum() const { return m_maximum; }
    int Value() const { return m_values.isEmpty() ? -1 : m_values.last(); }
    const QList<int> &Values() const { return m_values; }

public slots:
    void setRange(int minimum, int maximum);
    void setValue(int value);

private:
    int m_maximum = -1;
    QList<int> m_values;
};

} // namespace test
} // namespace Zentrova
