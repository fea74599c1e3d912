#pragma once
// The chooser's outline for assistive technology: a tree whose items are
// the shown lines, named by their titles in reading order, headings
// expanded or collapsed, and the keyboard's mark as the focused item.
class QWidget;

// Makes outlineWidget, where the chooser's outline is drawn, that tree.
void InstallOutlineAccessibility(QWidget* outlineWidget);

// Tells assistive technology that the mark moved or its heading opened or
// closed; called after each key the outline took.
void NotifyOutlineFocus(QWidget* outlineWidget);
