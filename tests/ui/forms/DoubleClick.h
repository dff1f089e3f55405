// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A double-click as Qt delivers it to the control under the pointer: press, release,
// double-click, release. (QTest's double-click through a window leaves out the last release,
// where a tile would count a second click if it took the double-click for a press.)
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void doubleClick(QWidget* window, QPoint at)
{
    QWidget* control = window->childAt(at);
    if (!control)
        return;
    const QPointF local(control->mapFrom(window, at));
    const QPointF global(window->mapToGlobal(at));
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
}
