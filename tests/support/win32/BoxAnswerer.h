#pragma once
// Answers the message boxes of a test program's own thread as they come: each
// is printed on standard output as "box|caption|text" and OK is pressed. Nothing
// here allocates, so it answers boxes shown when memory has run out too.

namespace quendal::test {

/** @brief From now on every message box of this thread is printed and answered with OK as
 *  soon as its own loop runs. */
void AnswerEveryMessageBox();

} // namespace quendal::test
