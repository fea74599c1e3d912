#pragma once
// The chooser's outline for assistive technology: a tree whose items are
// the shown lines, named by their titles in reading order, headings
// expanded or collapsed, and the keyboard's mark as the focused item.
class QWidget;

// Makes outlineWidget, where the chooser's outline is drawn, that tree; the
// mark is told as the focused item whenever the outline takes the focus.
void InstallOutlineAccessibility(QWidget* outlineWidget);

// Tells assistive technology that the mark moved or its heading opened or
// closed; called after each key or click the outline took.
void NotifyOutlineFocus(QWidget* outlineWidget);
