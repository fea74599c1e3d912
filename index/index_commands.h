#pragma once
// The commands of the chooser and the bookmarks, for the command table.
#include "platform/base/window_handle.h"

// CmdChooseArticle and CmdChooseArticleAlias: the chooser over the window; the lesson chosen is
// shown when it is another than the current one.
void ChooseArticle(platform::WindowHandle window);

// Command 123: bookmarks the current lesson or, after asking, removes it;
// then the check mark follows.
void BookmarkCurrentLesson(platform::WindowHandle window);

// The shell's bookmark seams: the load at start-up and the check mark's query.
void InstallBookmarkHooks();
