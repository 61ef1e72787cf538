/*
 * Reads a tool's one folder argument: help gives status 0, a missing, extra, empty or dash-led
 * argument gives status 2, anything else sets `folder` and gives -1.
 */
#include "tools/mkgamedata/FolderArgument.h"

#include <cstdio>
#include <cstring>

namespace mkgamedata {

int FolderArgument(int argc, char** argv, const char* usage, std::filesystem::path& folder) {
    const char* arg = argc == 2 ? argv[1] : nullptr;
    if (arg && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    // An empty argument gets only the usage text; a dash-led one is also named as an unknown
    // option.
    if (!arg || arg[0] == '-' || arg[0] == '\0') {
        if (arg && arg[0] == '-')
            std::fprintf(stderr, "%s: unknown option %s\n",
                         std::filesystem::path(argv[0]).filename().c_str(), arg);
        std::fputs(usage, stderr);
        return 2;
    }
    folder = arg;
    return -1;
}

}  // namespace mkgamedata
