// Qt's menu bar enters and leaves its keyboard mode on a lone Alt: a shortcut check of Alt
// with the Alt modifier, then Alt's release. F10 hands it that same pair, so both keys behave
// alike: the first item is selected, Down or Enter opens it, Escape gives the focus back.
#include "ui/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace MenuBarKeys {

namespace {

void toggleKeyboardMode(QMenuBar* menuBar)
{
    QWidget* window = menuBar->window();
    // A key event of a modifier key reports the modifiers as they are after it: Alt for a press
    // made with no modifier held, none for its release.
    QKeyEvent altCheck(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window, &altCheck);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window, &altRelease);
}

} // namespace

void addF10(QMenuBar* menuBar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), menuBar->window());
    QObject::connect(f10, &QShortcut::activated, menuBar, [menuBar] { toggleKeyboardMode(menuBar); });
}

} // namespace MenuBarKeys
