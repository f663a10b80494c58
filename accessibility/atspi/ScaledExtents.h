// Qt's AT-SPI bridge (AtSpiAdaptor::componentInterface, and the extents of
// its text interface; seen in Qt 6.4.2, still in 6.11.2) answers every
// question about places and sizes in Qt's device-independent pixels,
// unscaled: under a scale factor (Xft.dpi 144, QT_SCALE_FACTOR) a magnifier
// or a screen reader's mouse review looks for each control where it would
// be drawn at scale 1. This puts itself in front of Qt's bridge on the
// accessibility bus, answers those questions itself in the screen's pixels
// where Qt's answers are wrong (extents/QtPlaces.h: also at scale 1 before
// Qt 6.6.1, whose answers in window coordinates are wrong), and hands every
// other on to Qt's.
#pragma once

namespace accessibility {

// Takes its place in front of Qt's bridge whenever Qt's is on the bus;
// safe to call more than once.
void scaleExtents();

}  // namespace accessibility
