// The window's tests need an application object and run headless.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs this without the environment CTest gives the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    // Closing a test's window must not end the event loops of later tests.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
