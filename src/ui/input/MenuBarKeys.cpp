// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Qt's menu bar enters and leaves its keyboard mode on a lone Alt: a shortcut check of Alt
// with no modifier, then Alt's release with the Alt modifier. F10 hands it that same pair, so both keys behave
// alike: the first item is selected, Down or Enter opens it, Escape gives the focus back.
#include "ui/input/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>

namespace MenuBarKeys {

namespace {

void toggleKeyboardMode(QMenuBar* menuBar)
{
    QWidget* window = menuBar->window();
    // A key event of a modifier key reports the modifiers as they were before it: none for a
    // press of Alt made with no modifier held, Alt for its release.
    QKeyEvent altCheck(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window, &altCheck);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window, &altRelease);
}

} // namespace

// Qt's menu bar leaves its keyboard mode on Escape, or when a menu is chosen, but not when the
// user turns to the mouse: a press on the board would leave "ファイル" selected, and the next
// Enter would open the menu instead of pressing the button.
class MousePressWatcher : public QObject {
public:
    explicit MousePressWatcher(QMenuBar* menuBar) : QObject(menuBar), menuBar_(menuBar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && inKeyboardMode()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Anywhere in the window but on a menu bar item, the bar's empty part included.
            const bool onItem = widget == menuBar_
                && menuBar_->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (widget && widget->window() == menuBar_->window() && !onItem) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(menuBar_, &escape);
            }
        }
        return false;
    }

private:
    // The bar has the keyboard focus and no menu is open. (Its item may have lost the selection
    // to the pointer passing over the bar.)
    bool inKeyboardMode() const
    {
        return QApplication::focusWidget() == menuBar_ && !QApplication::activePopupWidget();
    }

    QMenuBar* menuBar_;
};

void install(QMenuBar* menuBar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), menuBar->window());
    QObject::connect(f10, &QShortcut::activated, menuBar, [menuBar] { toggleKeyboardMode(menuBar); });
    qApp->installEventFilter(new MousePressWatcher(menuBar));
}

} // namespace MenuBarKeys
