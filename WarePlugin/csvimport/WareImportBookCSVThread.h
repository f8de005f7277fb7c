#pragma once

#include "WarePlugin/csvimport/WareImportCSVThread.h"

#include <QVariant>

namespace Zentrova {
namespace ware {

// Runs the imports that go to the open platform at once (kinds 4 to 10 of
// CSVImportType), books and audio-video goods and the online updates alike.
class WareImportBookCSVThread : public WareImportCSVThread
{
    Q_OBJECT

public:
    explicit WareImportBookCSVThread(QObject *parent = nullptr);

    // The listing choice of new goods.
    void SetImportParam(const QVariant &value);

protected:
    bool IsKindOfThread(int kind) const override;
    QString KindWord() const override;
};

} // namespace ware
} // namespace Zentrova
