// What a one-line edit box keeps of a text put in it with line breaks.
#pragma once

class QLineEdit;

namespace platform {

// Makes `box` keep, of a text pasted, dropped or inserted in it (by an input
// method or an assistive tool), what comes before the text's first line
// break, CR or LF, as a one-line edit box of Windows does: a number copied
// with its line break ("12\r\n") counts as "12".
void keepFirstLine(QLineEdit& box);

}  // namespace platform
