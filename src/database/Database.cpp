/*
 * Defines the defaulted constructor, destructor and copy assignment outside the header.
 */
#include "database/Database.h"

namespace Zentrova {
namespace database {

Database::Database() = default;

Database::~Database() = default;

Database &Database::operator=(const Database &) = default;

} // namespace database
} // namespace Zentrova
