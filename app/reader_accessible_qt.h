#pragma once
// The reading view as an accessible text object, so that a screen reader
// reads the lesson shown: its name is the lesson's heading, its text the
// lesson's lines in reading order, one line per line of text, and its caret
// stands at the start of the first line in view, moving with every scroll;
// moving the caret scrolls.
// Kept apart from the widget that shows the view, which needs to know
// nothing of it.
#include <functional>

class QWidget;

// Makes readingWidget, where the reading view is shown, that accessible
// object. Moving its caret or asking for a passage to be shown scrolls the
// main view through scrollTo, with the top line wanted.
void InstallReaderAccessibility(QWidget* readingWidget, std::function<void(int topLine)> scrollTo);

// Tells assistive technology when the text, the caret (the first line in
// view) or the heading shown changed, and another lesson as a new document
// that takes the focus; called after each paint of the reading view.
void NotifyReaderTextShown(QWidget* readingWidget);
