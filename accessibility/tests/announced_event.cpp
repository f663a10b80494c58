// Qt 6.8 and later: one announcement event per announcement, polite, the
// words and the detail read as two sentences of one message; the announcer
// itself changes in nothing.
#include "Announcer.h"
#include "announced.h"

#include <QWidget>
#include <gtest/gtest.h>

std::optional<Said> saidBy(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Announcement)
        return std::nullopt;
    EXPECT_NE(qobject_cast<accessibility::Announcer*>(event->object()), nullptr);
    auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
    EXPECT_EQ(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
    return Said{announcement->message(), {}};
}

std::vector<QAccessible::Event> announcerNews(bool)
{
    return {QAccessible::Announcement};
}

namespace {

std::vector<QString>* messages = nullptr;

void recordMessages(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Announcement)
        messages->push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
}

}  // namespace

// The words and their detail as one message, read as two sentences.
TEST(AnnouncementMessage, WordsThenDetailAsSentences)
{
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus: run under scripts/a11y-session";
    std::vector<QString> heard;
    messages = &heard;
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&recordMessages);
    QWidget window;
    accessibility::Announcer announcer(&window);
    const struct {
        QString words, detail, message;
    } table[] = {
        {"3 plus 4 fois 5", "Cliquez sur l'opération que vous voulez effectuer en premier",
         "3 plus 4 fois 5. Cliquez sur l'opération que vous voulez effectuer en premier"},
        {"Seconde ligne, écrivez le résultat.", "3 plus 4 fois 5 égale 3 plus 20.",
         "Seconde ligne, écrivez le résultat. 3 plus 4 fois 5 égale 3 plus 20."},
        {"égal 42", "", "égal 42"},
        {"Le rappel a disparu.", "", "Le rappel a disparu."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.words.toStdString());
        heard.clear();
        announcer.announce(row.words, row.detail);
        EXPECT_EQ(heard, std::vector<QString>{row.message});
    }
    QAccessible::installUpdateHandler(before);
    messages = nullptr;
}
