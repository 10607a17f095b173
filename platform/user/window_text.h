// Window text: what DefWindowProc does with WM_NCCREATE, WM_SETTEXT,
// WM_GETTEXT and WM_GETTEXTLENGTH.
#pragma once

#include "window.h"

namespace w16 {
namespace user {

// WM_NCCREATE: the window name of the CREATESTRUCT becomes the text. FALSE
// (the creation fails) when there is no memory for it.
LRESULT TextFromCreate(Window* w, LPARAM lpcs);
// WM_SETTEXT: stores the text (empty for a null pointer); FALSE without
// memory, the old text kept.
LRESULT StoreText(Window* w, LPCSTR text);
// WM_GETTEXT: copies at most cbMax - 1 characters and a terminating zero;
// returns the characters copied.
LRESULT CopyText(const Window* w, WPARAM cbMax, LPSTR buffer);

}  // namespace user
}  // namespace w16
