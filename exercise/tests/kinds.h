// The 28 kinds of exercise as the tests know them, written out once.
#pragma once

namespace kinds {

// The two signs of kinds 1 to 28, as the expressions read.
inline constexpr const char* signs[] = {"+x", "+:", "-x", "-:", "-+", "--", "x+", "x-", ":+", ":-",
                                        ":x", "::", "++", "+-", "+x", "+:", "-+", "--", "-x", "-:",
                                        "x+", "x-", "xx", "x:", ":+", ":-", ":x", "::"};

// The sides that may come first: L the left operation, R the right one; '?'
// is kind 14's right side, allowed only while b > c.
inline constexpr const char* sides[] = {"L", "L", "L", "L", "R", "R", "R", "R", "R", "R",
                                        "R", "R", "LR", "L?", "R", "R", "L", "L", "R", "R",
                                        "L", "L", "LR", "LR", "L", "L", "L", "L"};

}  // namespace kinds
