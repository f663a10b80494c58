// Qt 6.4's AT-SPI bridge answers every question about places and sizes in
// Qt's device-independent pixels, unscaled: under a scale factor (Xft.dpi
// 144, QT_SCALE_FACTOR) a magnifier or a screen reader's mouse review looks
// for each control where it would be drawn at scale 1. Its answers in window
// coordinates are wrong at every scale (the width and height come out as
// the right and bottom edges on the screen). This puts itself in front of
// Qt's bridge on the accessibility bus, answers those questions itself in
// the screen's pixels, and hands every other on to Qt's.
#pragma once

namespace accessibility {

// Takes its place in front of Qt's bridge whenever Qt's is on the bus;
// safe to call more than once.
void scaleExtents();

}  // namespace accessibility
