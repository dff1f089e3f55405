// The program-wide error box, and the guard every event handler runs in: an error that escapes
// a handler is shown in the error box and the program goes on.
#pragma once

#include <QString>

#include <functional>

class QWidget;

void showErrorBox(QWidget* parent, const QString& text);

void runHandler(QWidget* owner, const std::function<void()>& handler);
