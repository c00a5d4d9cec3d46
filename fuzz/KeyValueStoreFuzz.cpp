// Feeds arbitrary bytes to the settings store as its file. A file it refuses must be kept byte for
// byte beside the store, with a warning, and the store must start empty; a file it accepts must be
// left alone, and what the store saves from it must load back and save again to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "engine/KeyValueStore.h"
#include "support/Log.h"

namespace {

using Kel::Fuzz::Check;

namespace fs = std::filesystem;
using Kel::Engine::KeyValueStore;

// One folder per fuzzing process, so parallel jobs never share a store file; removed at exit.
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tavrik-fuzz-kv-" + std::to_string(::getpid()));
    return folder;
}

const fs::path& StoreFile() {
    static const fs::path file = [] {
        fs::create_directories(Folder());
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return Folder() / "settings.txt";
    }();
    return file;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& file = StoreFile();
    fs::path aside = file;
    aside += KeyValueStore::BAD_SUFFIX;
    std::error_code ignored;
    fs::remove(aside, ignored);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    int warnings = 0;
    const Kel::ScopedSubscription sink(Kel::Log::LogWarning(),
                                       [&warnings](const std::string&, auto) { ++warnings; });
    KeyValueStore store(file);
    const std::string emptyStore =
        std::string(KeyValueStore::HEADER) + " " + std::to_string(KeyValueStore::VERSION) + "\n";
    if (fs::exists(aside)) {
        Check(warnings == 1 && !fs::exists(file) && Read(aside) == bytes);
        Check(store.Save().success && Read(file) == emptyStore);
        return 0;
    }
    Check(warnings == 0 && Read(file) == bytes);
    Check(store.Save().success);
    const std::string saved = Read(file);
    KeyValueStore again(file);
    Check(warnings == 0 && !fs::exists(aside));
    Check(again.Save().success && Read(file) == saved);
    return 0;
}
