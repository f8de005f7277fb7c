#pragma once

namespace Zentrova {
namespace database {

// The library's namesake; it carries nothing and nothing uses it.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = default;
    Database &operator=(const Database &);
};

} // namespace database
} // namespace Zentrova
