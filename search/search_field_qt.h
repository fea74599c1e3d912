#pragma once
// The search pattern's field on screen: an EditField shown in stored order,
// left to right, with no reordering (the letters are placed one by one by
// the program's own device context, as the reading view places them), in
// the font of the main view. Keys and clicks go to the field's procedure.
#include <QWidget>
#include <vector>

#include "platform/gdi_types.h"
#include "search/edit_field.h"

class SearchFieldQt : public QWidget {
 public:
  explicit SearchFieldQt(QWidget* parent);

  EditField& Field() { return field_; }
  void SetFont(const platform::FontRequest& font);
  // The unit boundary nearest to x (0 .. the text's length).
  int PositionAt(int x) const;
  // Where boundary i stands, in the widget's pixels.
  int BoundaryX(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Boundaries of the text from its left end, and where that end stands.
  void Measure() const;

  EditField field_;
  platform::FontRequest font_;
  mutable std::vector<int> boundaries_;
  mutable int left_ = 0;
};
