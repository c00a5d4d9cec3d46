// Reading, writing and the atomic save of the settings store.
#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "support/Log.h"

namespace Kel::Engine {
namespace {

constexpr char SEPARATOR = '\t';
constexpr int MAX_ASIDE_NAMES = 1000;

// Control bytes (tab and newline among them) and the backslash are escaped, so an entry is always
// one line of three tab-separated fields. Other bytes, UTF-8 included, are written as they are.
std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x') {
            const auto high = HexDigit(text[i + 2]);
            const auto low = HexDigit(text[i + 3]);
            if (!high || !low) {
                return std::nullopt;
            }
            out += static_cast<char>(*high * 16 + *low);
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SystemError(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes `bytes` to `path` and forces them to disk before returning.
StoreResult WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, SystemError("cannot create", path)};
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string error = written ? std::string() : SystemError("cannot write", path);
    if (::close(fd) != 0 && written) {
        return {false, SystemError("cannot write", path)};
    }
    return {written, error};
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<float>(found->second)) {
        return defaultValue;
    }
    return std::get<float>(found->second);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void KeyValueStore::DeleteAll() {
    values_.clear();
}

StoreResult KeyValueStore::Save() const {
    if (file_.empty()) {
        return {false, "the settings store has no file"};
    }
    if (saveBlocked_) {
        return {false, "the settings file " + file_.string() +
                           " could not be read nor moved aside; not overwriting it"};
    }
    std::string text = std::string(HEADER) + " " + std::to_string(VERSION) + "\n";
    for (const auto& [key, value] : values_) {
        std::string field;
        char tag = 's';
        if (const auto* s = std::get_if<std::string>(&value)) {
            field = Escape(*s);
        } else if (const auto* i = std::get_if<int>(&value)) {
            tag = 'i';
            field = std::to_string(*i);
        } else {
            tag = 'f';
            field = FloatText(std::get<float>(value));
        }
        text += tag;
        text += SEPARATOR;
        text += Escape(key);
        text += SEPARATOR;
        text += field;
        text += '\n';
    }

    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
        return {false, "cannot create " + file_.parent_path().string() + ": " + error.message()};
    }
    std::filesystem::path temp = file_;
    temp += TEMP_SUFFIX;
    if (StoreResult written = WriteDurably(temp, text); !written.success) {
        std::filesystem::remove(temp, error);
        return written;
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        StoreResult failed{false, SystemError("cannot replace", file_)};
        std::filesystem::remove(temp, error);
        return failed;
    }
    // The rename itself is only durable once the folder's entry is on disk.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void KeyValueStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;  // first start: nothing stored yet
    }
    if (!std::filesystem::is_regular_file(file_, error)) {
        Log::Warning("STORAGE - settings file " + file_.string() +
                     " is not a file; starting with empty settings and not saving");
        saveBlocked_ = true;
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        SetAside("cannot be read");
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetAside("cannot be read");
        return;
    }

    std::map<std::string, Value, std::less<>> loaded;
    std::string_view rest = text;
    int lineNumber = 0;
    const auto damaged = [&](std::string_view why) {
        SetAside("is damaged (line " + std::to_string(lineNumber) + ": " + std::string(why) + ")");
    };
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            damaged("cut off");
            return;
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (lineNumber == 1) {
            if (line != std::string(HEADER) + " " + std::to_string(VERSION)) {
                damaged(line.starts_with(HEADER) ? "unknown version" : "not a settings file");
                return;
            }
            continue;
        }
        const std::size_t first = line.find(SEPARATOR);
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(SEPARATOR, first + 1);
        if (second == std::string_view::npos || first != 1) {
            damaged("not an entry");
            return;
        }
        const auto key = Unescape(line.substr(first + 1, second - first - 1));
        const std::string_view field = line.substr(second + 1);
        std::optional<Value> value;
        if (line[0] == 's') {
            if (auto s = Unescape(field)) {
                value = std::move(*s);
            }
        } else if (line[0] == 'i') {
            if (auto i = ParseNumber<int>(field)) {
                value = *i;
            }
        } else if (line[0] == 'f') {
            if (auto f = ParseNumber<float>(field)) {
                value = *f;
            }
        }
        if (!key || !value) {
            damaged("bad key or value");
            return;
        }
        loaded.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (lineNumber == 0) {
        damaged("empty file");
        return;
    }
    values_ = std::move(loaded);
}

void KeyValueStore::SetAside(std::string_view reason) {
    std::error_code error;
    for (int n = 0; n < MAX_ASIDE_NAMES; ++n) {
        std::filesystem::path aside = file_;
        aside += BAD_SUFFIX;
        if (n > 0) {
            aside += "." + std::to_string(n);
        }
        if (std::filesystem::exists(aside, error) || error) {
            continue;
        }
        if (::rename(file_.c_str(), aside.c_str()) == 0) {
            Log::Warning("STORAGE - settings file " + file_.string() + " " + std::string(reason) +
                         "; kept as " + aside.string() + ", starting with empty settings");
            return;
        }
        break;
    }
    Log::Warning("STORAGE - settings file " + file_.string() + " " + std::string(reason) +
                 " and could not be moved aside; starting with empty settings and not saving");
    saveBlocked_ = true;
}

}  // namespace Kel::Engine
