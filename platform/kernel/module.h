// Module instances: host modules made with W16CreateModule and libraries
// while they are loaded. Both are Instance handles that can hold bitmap
// resources; only host modules can be destroyed through W16DestroyModule.
#pragma once

#include <string_view>

#include "win16.h"

namespace w16 {

// A new module instance handle (32 or more) named `name`, or 0 (no handle
// or no memory left).
HINSTANCE CreateModuleInstance(std::string_view name, bool isLibrary);

// Frees a module instance with its resources; loaded copies of them are
// dropped, so their HGLOBAL handles go stale.
void DestroyModuleInstance(HINSTANCE hInstance);

// The oldest live module instance whose name matches, ignoring case; 0 if
// there is none.
HINSTANCE FindModuleInstance(std::string_view name) noexcept;

// Equality of names that ignore case: module names, export names.
bool EqualIgnoringCase(std::string_view a, std::string_view b) noexcept;

}  // namespace w16
