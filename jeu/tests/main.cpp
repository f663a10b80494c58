// The window's tests need an application object and run headless.
#include "Application.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    // Test discovery runs this without the environment CTest gives the
    // tests, and wine gives a Windows program none of Qt's variables.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KALMENO_TEST_PLATFORM);
    ::testing::InitGoogleTest(&argc, argv);
    // --scale-factor=F scales the layout as QT_SCALE_FACTOR does, which
    // reaches a Windows program under wine only this way.
    constexpr const char scale[] = "--scale-factor=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], scale, sizeof scale - 1) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + sizeof scale - 1);
    platform::Application app(argc, argv);
    // Closing a test's window must not end the event loops of later tests.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
