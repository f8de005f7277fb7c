#pragma once

#include "TradePlugin/search/AdvancedSearchDialog.h"

#include <QScopedPointer>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// An application folder with the shipped address file, the merchant type
// handed to the order plug-in and three logistics companies in the shared
// state, for panels made one per test.
class SearchPanelEnv
{
public:
    SearchPanelEnv();
    ~SearchPanelEnv();

    bool IsValid() const;
    QString AddressFile() const;
    // A panel of this merchant type, initialised as the view does.
    trade::AdvancedSearchDialog *Panel(int userType);

private:
    QTemporaryDir m_dir;
    bool m_copied = false;
    QScopedPointer<trade::AdvancedSearchDialog> m_panel;
};

} // namespace test
} // namespace Zentrova
