// The window tests' main routine on Win32: the forms are destroyed while the
// window classes and the message queue still exist.

#include "platform/widgets/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    (void)*quendal::Application;
    const int result = RUN_ALL_TESTS();
    quendal::Application->ReleaseForms();
    return result;
}
