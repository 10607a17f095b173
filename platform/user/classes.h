// The registered window classes.
#pragma once

#include <string>

#include "win16.h"

namespace w16 {
namespace user {

struct WindowClass {
    std::string name;
    std::string menuName;
    bool hasMenuName = false;
    WNDCLASS wc{};  // its name pointers point into the strings above
};

// The class that CreateWindow and GetClassInfo find for an instance: one it
// registered itself, else a global class of that name.
const WindowClass* FindClass(HINSTANCE hInstance, LPCSTR lpszClassName);

}  // namespace user
}  // namespace w16
