// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Reads and dismisses the next modal message box that a test's action opens; fails a test fast
// when a box comes up that it did not expect.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Polls until a message box is the active modal widget, records it, lets `inspect` look at it
// and closes it. The record is shared with the polling, so it outlives a test that has already
// failed; after the deadline the polling stops and leaves any later box alone.
inline std::shared_ptr<SeenBox> watchForModalBox(std::function<void(QMessageBox*)> inspect = {},
                                                 int deadlineMs = 5000)
{
    auto seen = std::make_shared<SeenBox>();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [seen, inspect, weakPoll = std::weak_ptr(poll), deadline = QDeadlineTimer(deadlineMs)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (auto next = weakPoll.lock(); next && !deadline.hasExpired())
                QTimer::singleShot(10, [next] { (*next)(); });
            return;
        }
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen->buttons << button->text();
        if (inspect)
            inspect(box);
        box->done(0);
    };
    QTimer::singleShot(10, [poll] { (*poll)(); });
    return seen;
}

// Armed for a whole test function: a message box that nobody reads within two seconds is an
// unexpected one. It is recorded and closed, so the test goes on to fail at its next check, or
// at the guard's own check, instead of waiting for the test library's watchdog.
class UnexpectedBoxGuard {
public:
    UnexpectedBoxGuard()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // The text of every box closed here, empty when none was.
    const QStringList& closedBoxes() const { return closed_; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != current_) {
            current_ = box;
            since_.restart();
            return;
        }
        if (box && since_.elapsed() >= 2000) {
            closed_ << box->text();
            box->done(0);
            current_ = nullptr;
        }
    }

    QTimer timer_;
    QPointer<QMessageBox> current_;
    QElapsedTimer since_;
    QStringList closed_;
};
