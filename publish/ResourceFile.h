// Writing one of the module's own resources out as a file.
#pragma once

// Writes the resource name of the given type, byte for byte, as the file name (lower-cased) in folder,
// replacing a file of that name unless that file already holds exactly these bytes (then it is left
// as it is). False when creating, writing or flushing the file failed; true otherwise,
// also when the module has no such resource (then nothing is written).
bool WriteResourceFile(const wchar_t* name, const wchar_t* type, const wchar_t* folder);
