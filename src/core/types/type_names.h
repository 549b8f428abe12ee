// Type-name files: the ".IMGTYPES" tables beside the executable that name the types of a set in the user's language.
#pragma once

#include <string>

#include "core/data_files.h"

// Some file was read to its end, so the type lists have a column for rgn_type_t::local_name.
inline bool g_HaveTypeNames = false;
// The heading of that column.
inline std::string g_TypeNamesLanguage;

// Shows the log when the files left warnings in it.
void LoadTypeNameFiles();
// A file for another language changes nothing. One that ends in an error keeps the names given before it.
void ReadTypeNameFile(const data_file_t& file);
