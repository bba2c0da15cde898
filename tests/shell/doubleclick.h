#pragma once

#include <QTableWidget>
#include <QTest>

namespace varnok::test {

// A double-click as the window system delivers it: press, release, press, double-click, release.
// The view only reports a double-click on the cell that the press before it went to.
inline void doubleClickCell(QTableWidget *table, const QTableWidgetItem *item)
{
    QWidget *viewport = table->viewport();
    const QPoint centre = table->visualItemRect(item).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace varnok::test
