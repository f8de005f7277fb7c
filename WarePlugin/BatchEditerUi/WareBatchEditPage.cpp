#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

namespace Zentrova {
namespace ware {

WareBatchEditPage::WareBatchEditPage(QWidget *parent)
    : QWidget(parent)
{
}

} // namespace ware
} // namespace Zentrova
