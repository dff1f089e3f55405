// Error box and handler guard; no exception ever reaches Qt's event loop.
#include "ui/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

void showErrorBox(QWidget* parent, const QString& text)
{
    // Titled with the program's name, the main window's caption.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("スライドゲーム"), text, QMessageBox::Ok, parent);
    box.exec();
}

void runHandler(QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(owner, QStringLiteral("Unknown error"));
    }
}
