// Writing the open document to a file, and exporting it.
#pragma once

#include <string>

struct file_type_t;

// Saves the document, which from then on is unmodified, has no history, and has this format and the full path of this
// name. After a failure, which the user has been told of, the document and the old file are as they were.
bool SaveDocument(const file_type_t& format, const std::string& name);

// The document has a file, in a format that Save can write.
bool HasSavePath();
bool CanSaveInPlace();

// Runs an exporter, which asks for its own target.
void ExportDocument(const file_type_t& format);

// Whether the outside compiler can make something of the document; if not, the user is told why.
bool CheckExportPreconditions();
