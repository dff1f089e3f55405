// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The error box: the program's name as title, a critical icon, one button.
#include "ui/errors/ErrorBox.h"

#include "core/Look.h"
#include "ui/input/KeyRepeatFilter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

void showErrorBox(QWidget* parent, const QString& text)
{
    // Titled with the program's name, the main window's caption.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(slide::look::kTitle), text, QMessageBox::Ok, parent);
    // A key still held from the press that brought the box up does not dismiss it.
    for (QAbstractButton* button : box.buttons())
        KeyRepeatFilter::install(button);
    // A sentence that fits the screen stays on one line, rather than breaking wherever Qt's
    // default width for a box ends (Japanese text breaks between any two characters).
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int sentence = label->fontMetrics().horizontalAdvance(text) + 2;
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 2 / 3 : sentence;
        label->setMinimumWidth(std::min(sentence, room));
    }
    box.exec();
}
