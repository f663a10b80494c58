// What the announcer has a screen reader told, as the Qt the tests are
// built with carries it: the build takes one of announced_event.cpp (Qt's
// own announcement) and announced_widget.cpp (the hidden announcer shown).
#pragma once

#include <QAccessible>
#include <QString>

#include <optional>
#include <vector>

struct Said {
    QString words;
    QString detail;
    bool operator==(const Said&) const = default;
};

// What the event tells a screen reader to say, when it is the news that
// carries an announcement; it checks what else the news must hold.
std::optional<Said> saidBy(QAccessibleEvent* event);

// The announcer's news, in order, for one announcement whose words are new,
// or the last ones again.
std::vector<QAccessible::Event> announcerNews(bool newWords);
