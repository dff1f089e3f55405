// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The error box: the program's name as title, a critical icon, one button.
#include "ui/ErrorBox.h"

#include "ui/KeyRepeatFilter.h"

#include <QAbstractButton>
#include <QMessageBox>

void showErrorBox(QWidget* parent, const QString& text)
{
    // Titled with the program's name, the main window's caption.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("スライドゲーム"), text, QMessageBox::Ok, parent);
    // A key still held from the press that brought the box up does not dismiss it.
    for (QAbstractButton* button : box.buttons())
        KeyRepeatFilter::install(button);
    box.exec();
}
