#include "real_input.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QWidget>

QString xdotoolClick(const QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    // No --sync: it waits for ever when the pointer is there already. The
    // server takes the move and the press in the order they are asked.
    return QStringLiteral("xdotool mousemove %1 %2 mousedown 1 sleep 0.05 mouseup 1").arg(centre.x()).arg(centre.y());
}

void runScript(const QString& script, WhileItRuns program)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::SeparateChannels);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-euc"), script});
    constexpr int limit = 60000;
    if (program == WhileItRuns::busy)
        shell.waitForFinished(limit);  // reads no event meanwhile
    else
        static_cast<void>(QTest::qWaitFor([&] { return shell.state() == QProcess::NotRunning; }, limit));
    if (shell.state() != QProcess::NotRunning) {
        shell.kill();
        shell.waitForFinished();
        ADD_FAILURE() << "the script did not end within a minute:\n" << script.toStdString();
        return;
    }
    EXPECT_TRUE(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0)
        << "the script failed (" << shell.exitCode() << "):\n"
        << script.toStdString() << "\n"
        << shell.readAllStandardError().toStdString();
}
