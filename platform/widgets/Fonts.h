#pragma once
// Font files the program brings along for a face the system may lack.

#include <string>

namespace quendal {

/** @brief The files of one face, regular and bold. */
struct TFontFiles {
    std::u16string Face; ///< the family name the files hold
    std::string Regular; ///< the regular face's file
    std::string Bold;    ///< the bold face's file
    /** @brief True when the bold file has the bold face's advances but the regular face's
     *  outlines (as the Tahoma of Debian's fonts-wine has): where the toolkit can, it then
     *  emboldens the outlines itself, so that bold text looks bold on the same advances. */
    bool BoldFileDrawsRegular = false;
};

/** @brief Makes the face available to the program's windows from its files when the system
 *  has no face of that name; a file that does not exist is left out. Needs the application
 *  object. Backend: Fonts.cpp. */
void AddFontFiles(const TFontFiles& files);

} // namespace quendal
