#pragma once
// Icons on Qt: the program's icon resources, one folder of images each.

#include <QIcon>
#include <string_view>

namespace quendal::qt {

/** @brief Every image of the icon resource folder :/icons/<resourceName>, named after its
 *  size; an icon without images when there is no such folder. */
QIcon ResourceIcon(std::string_view resourceName);

} // namespace quendal::qt
