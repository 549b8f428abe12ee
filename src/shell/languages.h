// The languages of the user interface: Russian, built into the executable, and the resource libraries (0409.rll) that
// lie beside it. A resource that a library lacks is taken from the executable.
#pragma once

#include <windows.h>

#include <string>

// Lists the languages and makes the stored one current; at start-up, before any window exists.
void LoadLanguages();
// Texts that GetResString has already handed out keep their language until the next start.
void SelectLanguage(int index);

int GetCurrentLanguage();
int GetLanguageCount();
const std::string& GetLanguageName(int index);

// The module from which to load a resource: LangModuleOf(RT_DIALOG, IDD_ABOUT).
HINSTANCE LangModuleOf(const char* type, int id);
// The caller owns the menu.
HMENU LangLoadMenu(int id);
