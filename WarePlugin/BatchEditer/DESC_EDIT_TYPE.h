#pragma once

namespace Zentrova {
namespace ware {

// How a batch edit changes the goods descriptions.
enum DESC_EDIT_TYPE
{
    DESC_EDIT_NONE = -1,
    DESC_EDIT_NEW = 0,     // each description replaced by new content
    DESC_EDIT_REPLACE = 1, // a piece of HTML source found and replaced
    DESC_EDIT_INSERT = 2,  // text added at the head and the tail
};

} // namespace ware
} // namespace Zentrova
