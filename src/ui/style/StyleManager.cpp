// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Style lookup and the style-not-found error box.
#include "ui/style/StyleManager.h"

#include "ui/style/CyanNightStyle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace StyleManager {

namespace {

QString activeName;

void showStyleNotFound(const QString& name)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"),
                    QStringLiteral("スタイル '%1' が見つかりません").arg(name), QMessageBox::NoButton);
    box.addButton(QStringLiteral("閉じる(&C)"), QMessageBox::RejectRole);
    box.exec();
}

} // namespace

QStringList styleNames()
{
    return {CyanNightStyle::kName};
}

bool trySetStyle(const QString& name, bool showErrorBox)
{
    if (name.compare(CyanNightStyle::kName, Qt::CaseInsensitive) != 0) {
        if (showErrorBox)
            showStyleNotFound(name);
        return false;
    }
    auto* style = new CyanNightStyle; // owned by the application from here on
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    activeName = CyanNightStyle::kName;
    return true;
}

QString activeStyleName()
{
    return activeName;
}

} // namespace StyleManager
