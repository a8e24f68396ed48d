// The window tests' main routine on Qt: the Qt application lives on main's
// stack, so that Qt is torn down before the process's own exit handlers run.

#include "platform/widgets/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    (void)*quendal::Application;
    const int result = RUN_ALL_TESTS();
    quendal::Application->ReleaseForms();
    return result;
}
