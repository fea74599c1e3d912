/*
 * Paints and drives a one-line, right-aligned edit field in a Qt widget. Key events become
 * WM_KEYDOWN and WM_CHAR messages to field_, mouse presses and drags move its caret, and the
 * handlers then ask for a repaint. Measure selects the font and refreshes boundaries_ and left_,
 * so it has to run before code that turns text positions into pixels. Drawing goes through dc_
 * into image_, which paintEvent copies to the widget.
 */
#include "search/search_field_qt.h"

#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/draw/device_context_qt.h"
#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/key_state.h"
#include "platform/draw/paint_objects.h"
#include "platform/ui/virtual_keys.h"
#include "search/latin_keys.h"

namespace {

constexpr int Margin = 3;

platform::ColorRef AsColorRef(const QColor& c) {
  return platform::RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue()));
}

void FillWith(platform::DeviceContext& dc, const platform::Rect& area, const QColor& colour) {
  platform::PaintHandle brush = platform::CreateSolidBrush(AsColorRef(colour));
  if (brush) dc.FillRect(area, brush);
  platform::DeleteObject(brush);
}

// The control character a classic edit receives for an editing shortcut.
char16_t ShortcutCharacter(const QKeyEvent& key) {
  // matches() follows the platform's own key bindings, so a command may have more than one
  // shortcut.
  if (key.matches(QKeySequence::SelectAll)) return EditCharSelectAll;
  if (key.matches(QKeySequence::Copy)) return EditCharCopy;
  if (key.matches(QKeySequence::Paste)) return EditCharPaste;
  if (key.matches(QKeySequence::Cut)) return EditCharCut;
  if (key.matches(QKeySequence::Undo)) return EditCharUndo;
  return 0;
}

}  // namespace

SearchFieldQt::SearchFieldQt(QWidget* parent)
    : QWidget(parent), dc_(std::make_unique<platform::QtDeviceContext>(&image_)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Qt then does not clear the background before a paint, so paintEvent must cover the whole
  // widget; Draw's first fill sees to that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::IBeamCursor);
}

SearchFieldQt::~SearchFieldQt() { DropFont(); }

void SearchFieldQt::SetFont(const platform::FontRequest& font) {
  DropFont();
  request_ = font;
  update();
}

// The font has to be deselected before it is deleted. previousFont_ came from the device context,
// so it is put back and forgotten, not deleted. Without a font this does nothing.
void SearchFieldQt::DropFont() {
  if (!font_) return;
  dc_->SelectObject(previousFont_);
  dc_->DeleteObject(font_);
  font_ = previousFont_ = nullptr;
}

void SearchFieldQt::SelectFont() {
  // A new image (a new size or pixel ratio) may hold another height of letters.
  if (platform::EnsureBackingImageFor(*this, image_, *dc_, palette().color(QPalette::Base))) DropFont();
  if (font_) return;
  // The main view's size (its points at this screen's resolution), never
  // below the dialog's own text, and never taller than the field holds.
  platform::FontRequest sized = request_;
  // A point is 1/72 inch: 12 points at 96 pixels per inch give 16.
  const int viewPixels = request_.height > 0 ? platform::MulDiv(request_.height, dc_->GetDeviceCaps(platform::LOGPIXELSY), 72) : 0;
  // A negative height asks for a character height, a positive one for a whole cell. The 1 keeps
  // the request from becoming 0, which would leave the height to a default.
  sized.height = -std::max({viewPixels, QFontInfo(font()).pixelSize(), 1});
  font_ = dc_->CreateFontIndirect(sized);
  if (!font_) return;
  previousFont_ = dc_->SelectObject(font_);
  const int room = height() - 2 * Margin;
  // Without room, as before the widget has a usable height, the first font stays.
  if (room <= 0 || dc_->GetTextMetrics().tmHeight <= room) return;
  sized.height = room;  // as a cell height: the whole line just fits
  if (platform::FontObject* fitting = dc_->CreateFontIndirect(sized)) {
    // What this call returns is the oversized font, deleted next; previousFont_ must go on holding
    // the font from before both.
    dc_->SelectObject(fitting);
    dc_->DeleteObject(font_);
    font_ = fitting;
  }
}

void SearchFieldQt::Measure() {
  SelectFont();
  const int n = static_cast<int>(field_.text.size());
  // Entry i is the width of the first i units, so there is one entry more than there are units.
  // Empty text still has entry 0, which keeps back() valid.
  boundaries_.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) boundaries_[static_cast<std::size_t>(i)] = dc_->GetTextExtentPoint32(field_.text.data(), i).cx;
  // Right-aligned; a text wider than the field scrolls to keep the caret in view.
  const int total = boundaries_.back();
  const int inner = width() - 2 * Margin;
  left_ = width() - Margin - total;
  if (total > inner) {
    const int caret = boundaries_[static_cast<std::size_t>(std::clamp(field_.caret, 0, n))];
    // Aims to put the caret mid-field, but leaves no gap at either end. For a width of 106 and a
    // text of 150, a caret at the far end gives -97, raised to -47 so that the text ends at the
    // right margin; a caret at 0 gives 53, lowered to 3. The text being wider than inner keeps the
    // lower bound below the upper.
    left_ = std::clamp(Margin + inner / 2 - caret, width() - Margin - total, Margin);
  }
}

int SearchFieldQt::BoundaryX(int i) {
  Measure();
  return left_ + boundaries_[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(boundaries_.size()) - 1))];
}

// Finds the boundary nearest to x; a point beyond the text gets the nearer end. On a tie the lower
// index stays: with boundaries at 80 and 90, x 85 gives 0.
int SearchFieldQt::PositionAt(int x) {
  Measure();
  int best = 0;
  for (int i = 1; i < static_cast<int>(boundaries_.size()); ++i) {
    if (std::abs(left_ + boundaries_[static_cast<std::size_t>(i)] - x) <
        std::abs(left_ + boundaries_[static_cast<std::size_t>(best)] - x))
      best = i;
  }
  return best;
}

void SearchFieldQt::Draw() {
  Measure();
  platform::QtDeviceContext& dc = *dc_;
  const int n = static_cast<int>(field_.text.size());
  const EditSelection s = GetEditSelection(field_);
  FillWith(dc, {0, 0, width(), height()}, palette().color(QPalette::Base));
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextColor(AsColorRef(palette().color(QPalette::Text)));
  dc.DrawText(field_.text.data(), n, {left_, 0, left_ + boundaries_.back(), height()},
              platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
  // The selected part is painted a second time over the finished text, in the highlight colours.
  // Without focus neither selection nor caret shows.
  if (s.start != s.end && hasFocus()) {
    const platform::Rect selected{left_ + boundaries_[static_cast<std::size_t>(s.start)], Margin,
                                  left_ + boundaries_[static_cast<std::size_t>(s.end)], height() - Margin};
    FillWith(dc, selected, palette().color(QPalette::Highlight));
    dc.SetTextColor(AsColorRef(palette().color(QPalette::HighlightedText)));
    dc.DrawText(field_.text.data() + s.start, s.end - s.start, {selected.left, 0, selected.right, height()},
                platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
  } else if (hasFocus()) {
    // CaretColumn reads the letters' pixels from image_, so the text must be drawn before this and
    // the caret bar only after it.
    const int x = CaretColumn(std::clamp(field_.caret, 0, n));
    FillWith(dc, {x, Margin, x + 1, height() - Margin}, palette().color(QPalette::Text));
  }
  dc.Flush();
}

// Counts the image pixels in one widget column, between the margins, that differ from the
// background. The image is in device pixels: at a ratio of 2, column 10 covers image columns 20
// and 21.
int SearchFieldQt::InkIn(int column) {
  const qreal ratio = image_.devicePixelRatio();
  const QRgb background = palette().color(QPalette::Base).rgb();
  const int from = std::max(0, int(column * ratio)), to = std::min(image_.width(), int((column + 1) * ratio));
  int ink = 0;
  for (int y = int(Margin * ratio); y < int((height() - Margin) * ratio) && y < image_.height(); ++y) {
    for (int x = from; x < to; ++x) ink += image_.pixel(x, y) != background;
  }
  return ink;
}

int SearchFieldQt::CaretColumn(int at) {
  const int n = static_cast<int>(boundaries_.size()) - 1;
  const int x = left_ + boundaries_[static_cast<std::size_t>(at)];
  // Beside the boundary, never on a letter: outside the text at its two
  // ends, and between two letters on the side with less of them drawn.
  if (n == 0 || at == n) return x;
  if (at == 0) return std::max(0, x - 1);
  // Pending drawing has to reach image_ before InkIn reads it.
  dc_->Flush();
  // With 3 inked pixels in column x - 1 and 5 in x the caret takes x - 1; equal counts take x.
  return InkIn(x - 1) < InkIn(x) ? x - 1 : x;
}

void SearchFieldQt::paintEvent(QPaintEvent*) {
  Draw();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
  painter.setPen(palette().color(QPalette::Mid));
  // drawRect with a thin pen reaches one pixel past the rectangle's width and height, so both are
  // reduced by one to keep the border inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SearchFieldQt::keyPressEvent(QKeyEvent* event) {
  // Shift is noted before any message goes out, because HebrewEditProc asks the key state for it
  // when Delete arrives.
  if (event->modifiers() & Qt::ShiftModifier) platform::NoteKeyDown(platform::VK_SHIFT);
  else platform::NoteKeyUp(platform::VK_SHIFT);
  int vk = 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      event->ignore();  // the dialog's
      return;
    case Qt::Key_Left: vk = platform::VK_LEFT; break;
    case Qt::Key_Right: vk = platform::VK_RIGHT; break;
    case Qt::Key_Home: vk = platform::VK_HOME; break;
    case Qt::Key_End: vk = platform::VK_END; break;
    case Qt::Key_Delete: vk = platform::VK_DELETE; break;
    // Sent as a character, since HebrewEditProc erases to the right of the caret on WM_CHAR, not
    // on WM_KEYDOWN.
    case Qt::Key_Backspace: SendEditMessage(&field_, WM_CHAR, EditCharBackspace); update(); return;
    default: break;
  }
  // Tested before the shortcuts, so Shift+Delete goes out as a Delete key press even where the
  // platform also counts it as Cut.
  if (vk != 0) {
    SendEditMessage(&field_, WM_KEYDOWN, static_cast<std::uintptr_t>(vk));
  } else if (const char16_t c = ShortcutCharacter(*event); c != 0) {
    SendEditMessage(&field_, WM_CHAR, c);
  } else if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // The Hebrew keyboard goes by the key's position, so that the same key
    // types the same letter whatever layout the desktop has; with Scroll
    // Lock on, Latin as the desktop types it.
    const char16_t latin = platform::GetKeyState(platform::VK_SCROLL) != 0
                               ? 0
                               : LatinKeyAt(event->nativeScanCode(), event->modifiers() & Qt::ShiftModifier);
    if (latin != 0) {
      SendEditMessage(&field_, WM_CHAR, latin);
    } else {
      // Reached with Scroll Lock on or for a key outside the main block, such as the keypad. The
      // event's text may hold several units, and each goes in as its own message.
      for (const QChar c : event->text()) {
        if (!IsControlCharacter(c.unicode())) SendEditMessage(&field_, WM_CHAR, c.unicode());
      }
    }
  } else {
    // The base class ignores the event, which lets the parent dialog have it.
    QWidget::keyPressEvent(event);
    return;
  }
  update();
}

void SearchFieldQt::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int at = PositionAt(static_cast<int>(event->position().x()));
  field_.caret = at;
  // With Shift the old anchor stays, so the click extends the selection to the new caret.
  if (!(event->modifiers() & Qt::ShiftModifier)) field_.anchor = at;
  // The mouse reason keeps focusInEvent from selecting the whole text and losing the caret just
  // set.
  setFocus(Qt::MouseFocusReason);
  update();
}

void SearchFieldQt::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Only the caret moves; the anchor from the press stays, so a drag selects what lies between
  // them.
  field_.caret = PositionAt(static_cast<int>(event->position().x()));
  update();
}

void SearchFieldQt::mouseDoubleClickEvent(QMouseEvent*) {
  SendEditMessage(&field_, EM_SETSEL, 0, -1);
  update();
}

void SearchFieldQt::focusInEvent(QFocusEvent* event) {
  // As a dialog focuses a field by the keyboard: the whole text selected.
  if (event->reason() != Qt::MouseFocusReason) SendEditMessage(&field_, EM_SETSEL, 0, -1);
  update();
}

// The repaint takes away the caret and the highlight, which Draw shows only with focus.
void SearchFieldQt::focusOutEvent(QFocusEvent*) { update(); }
