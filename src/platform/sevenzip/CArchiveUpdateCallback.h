#pragma once

#include <QObject>

namespace Zentrova {
namespace archive {

// Follows one packing run: the percentage the 7z program reports, for a
// progress bar the caller connects.
class CArchiveUpdateCallback : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int Percent() const { return m_percent; }
    // Reads the percentages out of the program's progress output, which
    // rewrites "NN%" in place with backspaces.
    void ReadProgress(const QByteArray &output);
    // A finished run is whole even when the program printed no last figure.
    void Finish();

signals:
    void Progress(int percent);

private:
    void Raise(int percent);

    int m_percent = 0;
};

} // namespace archive
} // namespace Zentrova
