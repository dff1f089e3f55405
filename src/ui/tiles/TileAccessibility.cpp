// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Accessible interfaces of the tile control and the board area.
#include "ui/tiles/TileAccessibility.h"

#include "core/GameTexts.h"
#include "ui/tiles/TileImage.h"

#include <QAccessibleWidget>

namespace TileAccessibility {

namespace {

class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(TileImage* tile) : QAccessibleWidget(tile, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    // Exactly what a click does: one attempt at the move rule.
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            static_cast<TileImage*>(widget())->activate();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TileImage"))
        return new TileAccessible(static_cast<TileImage*>(object));
    if (className == QLatin1String("BoardArea"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

void install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}

QString placeText(slide::Place place)
{
    return QString::fromStdString(slide::placeText(place));
}

QString emptySlotText(slide::Place place)
{
    return QString::fromStdString(slide::emptySlotText(place));
}

} // namespace TileAccessibility
