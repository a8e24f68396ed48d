#pragma once
// The page's side of the web backend: the functions of library.js, which make
// and change the page's own elements, read its clocks and its language, and
// show the error box. Elements are named by the numbers these functions give
// out; texts cross as UTF-16 units with their count. Private to the backend.

#include <cstdint>
#include <string>
#include <string_view>

namespace quendal::web {

/** @brief The kinds of element the page makes; the numbers are library.js's. */
enum class ElementKind : int { Form = 0, Label = 1, Button = 2, Edit = 3, GroupBox = 4 };

/** @brief The colours the page paints with; the numbers are library.js's. */
enum class PageColor : int {
    Parent = -1,
    ButtonFace = 0,
    Window = 1,
    WindowText = 2,
    Red = 3,
    Blue = 4
};

/** @brief A text read from the page by a function that copies at most capacity units into
 *  buffer and returns the text's whole length. */
template <class Copy> std::u16string ReadPageText(Copy copy) {
    std::u16string text(32, u'\0');
    auto length = static_cast<std::size_t>(copy(text.data(), static_cast<int>(text.size())));
    if (length > text.size()) {
        text.resize(length);
        length = static_cast<std::size_t>(copy(text.data(), static_cast<int>(text.size())));
    }
    text.resize(length);
    return text;
}

} // namespace quendal::web

extern "C" {
// Elements. A parent of 0 is the page itself.
int quendal_page_create(int kind, int parent);
void quendal_page_destroy(int element);
void quendal_page_set_text(int element, const char16_t* text, int length);
int quendal_page_text(int element, char16_t* buffer, int capacity);
void quendal_page_set_bounds(int element, int left, int top, int width, int height);
void quendal_page_set_visible(int element, int visible);
void quendal_page_set_enabled(int element, int enabled);
void quendal_page_set_font(int element, const char16_t* face, int faceLength, int height, int bold,
                           int color);
void quendal_page_set_alignment(int element, int alignment);
void quendal_page_set_color(int element, int color);
int quendal_page_focused(int element);
void quendal_page_focus(int element, int selectAll);

// Forms.
void quendal_page_set_title(const char16_t* text, int length);
void quendal_page_show_form(int element, int state);
void quendal_page_hide_form(int element);
int quendal_page_form_hidden(int element);
int quendal_page_form_size(int element, int height);

// Fonts and text.
double quendal_page_text_width(const char16_t* face, int faceLength, int height, int bold,
                               const char16_t* text, int length);
int quendal_page_cell_height(const char16_t* face, int faceLength, int height, int bold);
int quendal_page_face_drawn(const char16_t* face, int faceLength);
int quendal_page_add_font(const char16_t* face, int faceLength, int bold, int emboldened,
                          const char* path);
int quendal_page_file_size(const char* path);
void quendal_page_file_copy(const char* path, std::uint8_t* buffer);
int quendal_page_lower_case(const char16_t* text, int length, char16_t* buffer, int capacity);

// The error box, shown without waiting: the page goes on while it is up. It is modal to the
// whole page, whichever window raised it.
void quendal_page_show_error_box(const char16_t* caption, int captionLength,
                                 const char16_t* message, int messageLength, const char16_t* copy,
                                 int copyLength);

// The program, its clocks and the user's language.
int quendal_page_script_path(char16_t* buffer, int capacity);
double quendal_page_counter_ms();
void quendal_page_local_time(double ageMs, std::uint16_t* fields);
int quendal_page_separator(int which, char16_t* buffer, int capacity);
void quendal_page_listen(int listening);
void quendal_page_after_first_frame(void (*callback)());
void quendal_page_post_task(void (*callback)());
}
