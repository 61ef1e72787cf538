// A stand-in for libFuzzer's driver, linked with one fuzz target in the sanitized test
// build: feeds the target every file of its corpus, then a number of inputs mutated from
// them by a seeded generator (the same inputs on every run for the same seed).
//
//   replay_<name> [--mutations N] [--seed S] DIR|FILE...
//
// A fault ends the run under the sanitizers as it would under libFuzzer; the input at
// fault is written to `crash-<name>` in the current folder first, so that the fuzzing
// build (fuzz/README.md) can run it again.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// Only the sanitizers' runtime defines it.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The input under test and where it goes when the run dies on it.
const Bytes* g_Current = nullptr;
std::string g_CrashFile;

void SaveCurrent() {
    static bool saved = false;
    if (saved || !g_Current) return;
    saved = true;
    const int fd = open(g_CrashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const std::size_t n = g_Current->size();
    if (write(fd, g_Current->data(), n) == static_cast<ssize_t>(n)) {
        const char note[] = "replay: the input at fault is in ";
        [[maybe_unused]] ssize_t w = write(2, note, sizeof note - 1);
        w = write(2, g_CrashFile.c_str(), g_CrashFile.size());
        w = write(2, "\n", 1);
    }
    close(fd);
}

void OnSignal(int sig) {
    SaveCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const Bytes& input) {
    g_Current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_Current = nullptr;
}

bool ReadFile(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// One of libFuzzer's kinds of mutation at a time: bits, bytes, values at the edges of
// their range, ranges cut, inserted, copied, and one input's head on another's tail.
void Mutate(Bytes& b, const std::vector<Bytes>& corpus, std::size_t maxSize, std::mt19937& rng) {
    static constexpr std::uint8_t kEdges[] = {0, 1, 2, 0x7F, 0x80, 0xFE, 0xFF, 0x10, 0x40};
    const auto below = [&](std::size_t n) { return n ? rng() % n : 0; };
    switch (rng() % 8) {
        case 0:
            if (!b.empty()) b[below(b.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            if (!b.empty()) b[below(b.size())] = static_cast<std::uint8_t>(rng());
            break;
        case 2:
            if (!b.empty()) b[below(b.size())] = kEdges[below(std::size(kEdges))];
            break;
        case 3:
            if (!b.empty()) {
                const std::size_t at = below(b.size());
                const std::size_t n = 1 + below(std::min<std::size_t>(16, b.size() - at));
                b.erase(b.begin() + at, b.begin() + at + n);
            }
            break;
        case 4: {
            const std::size_t at = below(b.size() + 1);
            Bytes bytes(1 + below(16));
            for (std::uint8_t& x : bytes) x = static_cast<std::uint8_t>(rng());
            b.insert(b.begin() + at, bytes.begin(), bytes.end());
            break;
        }
        case 5:
            if (!b.empty()) {
                const std::size_t from = below(b.size());
                const std::size_t n = 1 + below(std::min<std::size_t>(64, b.size() - from));
                const Bytes piece(b.begin() + from, b.begin() + from + n);
                b.insert(b.begin() + below(b.size() + 1), piece.begin(), piece.end());
            }
            break;
        case 6: {
            const Bytes& other = corpus[below(corpus.size())];
            b.resize(below(b.size() + 1));
            const std::size_t from = below(other.size() + 1);
            b.insert(b.end(), other.begin() + from, other.end());
            break;
        }
        default:
            b.resize(below(b.size() + 1));
            break;
    }
    if (b.size() > maxSize) b.resize(maxSize);
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--mutations N] [--seed S] DIR|FILE...\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = fs::path(argv[0]).filename().string();
    unsigned long mutations = 0, seed = 1;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--mutations" || a == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(argv[++i], &end, 10);
            if (*end) return Usage(argv[0]);
            (a == "--seed" ? seed : mutations) = n;
        } else if (a.starts_with("-")) {
            return Usage(argv[0]);
        } else if (fs::is_directory(a)) {
            for (const fs::directory_entry& e : fs::directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (fs::is_regular_file(a)) {
            files.push_back(a);
        } else {
            std::fprintf(stderr, "%s: no file or folder %s\n", name.c_str(), a.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus(files.size());
    std::size_t maxSize = 4096;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReadFile(files[i], corpus[i])) {
            std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), files[i].c_str());
            return 2;
        }
        maxSize = std::max(maxSize, corpus[i].size());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: an empty corpus\n", name.c_str());
        return 2;
    }

    g_CrashFile = "crash-" + name;
    // A build without the sanitizers (a release build's replay) keeps the signal handlers
    // below.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrent);
    // The sanitizers report the faults they catch, segmentation faults among them, and
    // call SaveCurrent; abort() and traps come here.
    for (int sig : {SIGABRT, SIGILL}) std::signal(sig, OnSignal);
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    for (const Bytes& input : corpus) Run(input);
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    Bytes input;
    for (unsigned long run = 0; run < mutations; ++run) {
        input = corpus[rng() % corpus.size()];
        for (unsigned k = 1 + rng() % 4; k > 0; --k) Mutate(input, corpus, maxSize, rng);
        Run(input);
    }
    std::printf("%s: %zu corpus inputs and %lu mutated ones (seed %lu) ran clean\n", name.c_str(),
                corpus.size(), mutations, seed);
    return 0;
}
