#pragma once
#include <filesystem>

// The command line of a tool that writes into one folder (`mkgamedata DIR`, `mkskin DIR`):
// -h or --help prints `usage` on stdout; any other argument starting with '-' (an option
// the tool does not know), no argument or more than one prints it on stderr. A folder
// whose name starts with '-' is given as ./-NAME.
namespace mkgamedata {

// The exit status to end with (0 after --help, 2 for arguments refused), or -1 with
// `folder` set when the tool is to go on.
int FolderArgument(int argc, char** argv, const char* usage, std::filesystem::path& folder);

}  // namespace mkgamedata
