// mkgamedata DIR: writes the complete game folder that lumia and the tests use,
// with generated pictures, sounds and tables in place of the original art.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/mkgamedata/FolderArgument.h"
#include "tools/mkgamedata/Writers.h"

int main(int argc, char** argv) {
    std::filesystem::path root;
    const int status = mkgamedata::FolderArgument(
        argc, argv,
        "usage: mkgamedata DIR\n"
        "Writes the generated game folder (pictures, packs, sounds and music) into DIR,\n"
        "creating it when missing; files that already hold the same bytes are left as\n"
        "they are (a folder whose name starts with '-' is given as ./-NAME).\n"
        "  -h, --help   print this and exit\n",
        root);
    if (status >= 0) return status;
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        std::fprintf(stderr, "mkgamedata: cannot create %s: %s\n", root.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const mkgamedata::WriterEntry* w = mkgamedata::kWriters; w->name; ++w) {
        if (!w->write(root)) {
            std::fprintf(stderr, "mkgamedata: writing %s failed\n", w->name);
            return 1;
        }
    }
    return 0;
}
