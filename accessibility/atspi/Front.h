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

namespace accessibility {

// A front for `behind`, which lives in the main thread and answers what
// the front does not; to be registered in the place of `behind`, then told
// of it. Null where Qt's D-Bus thread cannot be found: `behind` is then to
// be registered itself.
QDBusVirtualObject* makeFront(QDBusVirtualObject* behind, const QDBusConnection& bus);

// The front is registered: it goes to Qt's D-Bus thread.
void frontPlaced(QDBusVirtualObject* front);

// Whether the object is a front placed here.
bool isFront(const QObject* object);

// News is about to be told: from now on the front hands every question on
// to the main thread, until the main thread has looked again.
void frontHearsNews();

}  // namespace accessibility
