#pragma once
// The pointer brought over a point of a widget, as a person moves it there
// before a click: the widget sees it move, wherever the pointer was before
// (the toolkit drops a move to where the pointer already is).
#include <QPoint>
#include <QTest>
#include <QWidget>

inline void BringPointer(QWidget* widget, QPoint to) {
  QTest::mouseMove(widget, to == QPoint(0, 0) ? QPoint(1, 1) : QPoint(0, 0));
  QTest::mouseMove(widget, to);
}
