// Tells a screen reader what has just appeared, without moving the focus.
//
// A screen reader speaks a notification when it is shown (Orca reads its
// role, its name, then its description), while the labels of the window,
// which appear by being shown, are not spoken at all. The announcer is a
// widget that is never drawn: each announcement gives it the words as its
// accessible name and description and reports it as shown, then hidden.
#pragma once

#include <QString>
#include <QWidget>

namespace jeu {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Says words, then detail when there is one, to a listening screen reader.
    void announce(const QString& words, const QString& detail = {});
};

// Lets Qt's accessibility layer give every Announcer the notification role.
void installAnnouncerAccessibility();

}  // namespace jeu
