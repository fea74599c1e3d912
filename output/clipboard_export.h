#pragma once
// Copy and Append: the lesson of a reading view as UTF-16 text on the
// system clipboard, one line per run, each ended by LF and none ending in
// blanks.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/window_handle.h"
#include "view/reading_view.h"
#include "view/text_selection.h"

// Puts the view's selection, or without one its lesson, on the clipboard, replacing what is there
// (append 0) or after the text already there (append 1). Nothing without a
// view or text.
void ExportLesson(ReadingView* view, int append);

// Bytes of a buffer that always holds the exported text and its terminator.
std::uint32_t EstimateExportSize(const std::uint8_t* text);

// Writes the exported text of the lesson into buffer (size bytes). 0 when
// it fits; 1 when it does not, after telling the user (nothing is written
// past the buffer).
int RenderLessonText(const std::uint8_t* text, char16_t* buffer, std::uint32_t size);

// The same for the places from first to last in reading order (none: the
// whole lesson): the runs they reach, each cut to its part, with the line
// ends between them (none after the last).
int RenderLessonPart(const std::uint8_t* text, const std::optional<PlaceSpan>& places, char16_t* buffer,
                     std::uint32_t size);

// The view's selection as the export writes it; empty without one.
std::u16string SelectionText(const ReadingView* view);

// A copy of the clipboard's text without its terminator (release it with
// platform::FreeBytes), or none; *length gets its size in bytes (0 for none).
char16_t* ReadClipboardText(std::uint32_t* length);

// Replaces the clipboard with the text, or with the clipboard's text
// followed directly by it (append 1).
void PutClipboardText(const char16_t* text, int append);

// The commands Copy and Append to ClipBoard, on the main view.
void CopyLesson(platform::WindowHandle window);
void AppendLesson(platform::WindowHandle window);
