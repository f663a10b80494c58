// What the window's tests share: a fresh window per test, recorders in place
// of the boxes, scripted draws, and real clicks and typing.
#pragma once

#include "TForm1.h"
#include "stages.h"
#include "ui_TForm1.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>

#include <ostream>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Lets gtest print the texts it compares.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A text of the reference (UTF-8) as the window holds it.
inline QString qtext(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Which of reference::lineControls the window shows.
reference::Shown linesShown(const QWidget& window);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the recorders below in place of the boxes. A test that shows a
    // real box calls it again once that box is open, so that a further box
    // is recorded instead of waiting for a click.
    void recordBoxes();

    jeu::TForm1& form() { return *window; }
    Ui::TForm1& ui() { return *window->ui; }

    // The next draws of the generator, in order; a draw beyond them fails the
    // test and stops the handler that drew.
    void scriptDraws(const std::vector<int>& values);
    // "Nouveau calcul" with the draws that make the exercise.
    void newExercise(const std::vector<int>& draws);

    static void click(QWidget* widget);
    static void type(QLineEdit* box, const QString& text);
    void typeLine1(const QString& t1, const QString& t2, const QString& t3);
    // The five expression labels read as one line.
    QString expression();

    std::vector<QString> messages;  // texts of the message boxes, in order
    std::vector<QString> errors;    // texts of the error boxes, in order

private:
    std::unique_ptr<jeu::TForm1> window;
    std::vector<int> draws;
};

// Waits for the next modal box, lets inspect look at it, then presses key on
// it. Fails the test, and closes the box so that nothing hangs, if it does not
// appear or the key leaves it open.
void answerNextBox(std::function<void(QMessageBox&)> inspect, Qt::Key key = Qt::Key_Return);
