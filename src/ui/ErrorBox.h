// The program-wide error box, and the guard every event handler runs in: an error that escapes
// a handler is shown in the error box and the program goes on.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

void showErrorBox(QWidget* parent, const QString& text);

void runHandler(QWidget* owner, const std::function<void()>& handler);

// Wires a control's signal to one of the owner's handlers, run in the guard above.
template <typename Sender, typename Signal>
void connectHandler(Sender* sender, Signal signal, QWidget* owner, std::function<void()> handler)
{
    QObject::connect(sender, signal, owner, [owner, handler = std::move(handler)] { runHandler(owner, handler); });
}
