#pragma once
// What start-up gives a program before its window, apart from the
// application object itself (application.cpp). Private to forms/ (and its
// tests).

namespace forms {

// Once an application: Qt's texts in Tajik, the interfaces screen readers get,
// font substitution and the window icon for `title`. A program gets them from
// start-up; tests build their own QApplication and call this on it.
void prepareApplication(const char* title);

} // namespace forms
