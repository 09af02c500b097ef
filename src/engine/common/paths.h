// Paths inside the program folder, matched without regard to case.
#pragma once

#include "common/letter_case.h"

#include <string>

namespace qv {

// Joins the program folder and a name the program uses ("\data\Sum-x.txt", "Kv40Settings.dat",
// "KsSound\KSSounds.dat"): backslashes become "/", and each part of the name is matched against the
// existing entries of its folder without regard to case ("data" finds "Data"). Parts that do not exist
// keep the spelling given. A name that is already absolute ("/x" or a drive letter "C:...") is only
// converted and matched, not joined.
std::string ResolveInFolder(const std::string& folder, const std::string& name);

// Converts and case-matches an absolute path or a path relative to the current folder.
std::string ResolvePath(const std::string& path);

// Whether the name is a full path: second character ':' (drive letter) or a leading '/'.
bool IsFullPath(const std::string& name);

// The size of a file, or -1 when it cannot be had (missing file, unreachable path, a folder).
long long FileLength(const std::string& path);

bool FolderExists(const std::string& path);

// Whether anything is there under this name: a file, a folder, a pipe, a link (also one whose target is
// missing). Pass a resolved path, so that a name that differs only in case counts.
bool EntryExists(const std::string& path);

} // namespace qv
