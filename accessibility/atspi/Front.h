// Orca turns off its cache of names and descriptions for every application,
// and asks again for each name it looks at: a hundred questions or more
// after each thing the pupil does. Qt's D-Bus thread hands each question to
// the main thread and the answer back, which costs the program far more
// than answering. The front stands on Qt's D-Bus thread and answers the
// questions asked most (an object's name, description, children and
// attributes) from what the main thread last saw, as long as no news has
// gone out since; it hands every other question, and every question while
// news is out, on to the main thread, which answers as before.
#pragma once

class QDBusConnection;
class QDBusVirtualObject;
class QObject;
class QString;

namespace accessibility {

// Registers at `path` on `bus`, in the place of `behind`, a front for it,
// which hands on to `behind`, in the main thread, what it does not answer.
// Returns the front, or null where none could be placed (Qt's D-Bus thread
// not found, or the registration refused): `behind` is then to be
// registered itself.
QDBusVirtualObject* placeFront(QDBusVirtualObject* behind, QDBusConnection& bus, const QString& path);

// Whether the object is a front placed here.
bool isFront(const QObject* object);

// News is about to be told: from now on the front hands every question on
// to the main thread, until the main thread has looked again.
void frontHearsNews();

}  // namespace accessibility
