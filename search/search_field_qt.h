#pragma once
// The search pattern's field on screen: an EditField shown in stored order,
// left to right, with no reordering (the letters are placed one by one by
// the program's own device context, as the reading view places them), in
// the face of the main view at a readable size (the view's, at least the
// dialog's own text and at most what the field's height holds), drawn into
// an image at the screen's pixel ratio. Keys and clicks go to the field's
// procedure. The dialogs make it as the control class SearchFieldClass
// (RegisterSearchControls).
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/base/gdi_types.h"
#include "search/edit_field.h"

namespace platform {
class QtDeviceContext;
struct FontObject;
}  // namespace platform

class SearchFieldQt : public QWidget {
 public:
  explicit SearchFieldQt(QWidget* parent);
  ~SearchFieldQt() override;

  EditField& Field() { return field_; }
  void SetFont(const platform::FontRequest& font);
  // The unit boundary nearest to x (0 .. the text's length).
  int PositionAt(int x);
  // Where boundary i stands, in the widget's pixels.
  int BoundaryX(int i);
  // What the last paint drew, at the screen's pixel ratio.
  const QImage& DrawnImage() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The field's font on the device context, made when it is not; first the
  // image for the widget's size and pixel ratio, made when it is not.
  void SelectFont();
  // Boundaries of the text from its left end, and where that end stands.
  void Measure();
  void Draw();
  // The column, in the widget's pixels, where the caret at boundary at is
  // drawn, once the text is; and how much of the text a column holds.
  int CaretColumn(int at);
  int InkIn(int column);
  void DropFont();

  EditField field_;
  platform::FontRequest request_;
  QImage image_;
  std::unique_ptr<platform::QtDeviceContext> dc_;
  platform::FontObject* font_ = nullptr;
  platform::FontObject* previousFont_ = nullptr;
  std::vector<int> boundaries_;
  int left_ = 0;
};
