#pragma once

#include "WarePlugin/csvimport/AudioVideoCSVImport.h"

namespace Zentrova {
namespace ware {

// Book goods sent to the open platform like audio-video goods; the book's own
// data (ISBN, edition, publisher ...) are the category's typed attributes, and
// the template holds the goods columns with the usual book attributes.
class BookCSVImport : public AudioVideoCSVImport
{
    Q_OBJECT

public:
    explicit BookCSVImport(QObject *parent = nullptr);

    bool SaveTemplate() override;

protected:
    void InitFieldMap() override;
    QString DebugName() const override;
    QString MissingCategoryText(qint64 cid) const override;
    QString EmptyFieldText(const QString &title) const override;
    QStringList CountWords() const override;
    QStringList DateWords() const override;
    // Books read the goods number where it stands; one further right only gets a debug line.
    void BeforeMainImage(int column, Row &row) override;

private:
    static QStringList TemplateTitles();
};

} // namespace ware
} // namespace Zentrova
