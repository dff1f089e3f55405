// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A window's repeating timer with an enabled flag: enabling it while it runs keeps its interval.
#pragma once

#include <QObject>
#include <QTimer>

class FormTimer : public QObject {
    Q_OBJECT
public:
    FormTimer(int intervalMs, QObject* parent);

    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }
    int remainingTime() const { return timer_.remainingTime(); }

signals:
    void timeout();

private:
    QTimer timer_;
};
