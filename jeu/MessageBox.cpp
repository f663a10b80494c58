#include "MessageBox.h"

#include "Application.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace jeu {

namespace {
MessageShower& currentShower()
{
    static MessageShower shower;
    return shower;
}

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: a parentless dialog is centred on the screen, not on the window.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    // The plain word, without the icon some styles give standard buttons.
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
}  // namespace

void showMessage(const QString& text)
{
    if (const auto& shower = currentShower())
        shower(text);
    else
        runBox(QMessageBox::NoIcon, text);
}

void setMessageShower(MessageShower shower)
{
    currentShower() = std::move(shower);
}

void showErrorBox(const QString& text)
{
    runBox(QMessageBox::Critical, text);
}

}  // namespace jeu
