#pragma once

#include <QMessageBox>
#include <QString>

// The program's boxes. Every one is modal to the whole application (all its windows wait until
// it is closed), centred on the screen, and waits for the user's answer.
namespace logwer {

// A box with one "OK" button, which Enter and Esc also press.
void ShowMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text);

// A question with the buttons "Tak" and "Nie"; true for "Tak". Enter and Esc answer "Nie", so
// that nothing is given up by a key pressed in haste.
bool AskYesNo(const QString& caption, const QString& text);

}  // namespace logwer
