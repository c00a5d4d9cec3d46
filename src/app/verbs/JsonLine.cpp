// Writing the output lines by hand keeps their key order and number form fixed.
#include "app/verbs/JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Kel {

// The body holds the members without their braces, which Str adds. An empty body therefore means
// no key yet, and so no comma.
void JsonLine::Key(std::string_view key) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += Quote(key);
    body_ += ':';
}

JsonLine& JsonLine::Int(std::string_view key, std::int64_t value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
    Key(key);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view value) {
    Key(key);
    body_ += Quote(value);
    return *this;
}

JsonLine& JsonLine::Number(std::string_view key, double value) {
    Key(key);
    body_ += FormatNumber(value);
    return *this;
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    Key(key);
    body_ += json;
    return *this;
}

// Joins the two bodies directly, which works because neither has braces. An empty side adds no
// comma, so the result stays valid JSON.
JsonLine& JsonLine::Append(const JsonLine& other) {
    if (!other.body_.empty()) {
        body_ += (body_.empty() ? "" : ",") + other.body_;
    }
    return *this;
}

std::string JsonLine::FormatNumber(double value) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::fixed, FRACTION_DIGITS);
    // Reached when the digits don't fit the buffer, as with 1e100 in fixed form.
    if (error != std::errc{}) {
        return "null";
    }
    std::string text(buffer, end);
    // The fixed form always has a decimal point, which stops the loop before it can eat zeros of
    // the whole part: 2.5000 becomes 2.5, and 100.0000 becomes "100." and then 100.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A small negative value rounds to "-0", which reads as a different number in a diff.
    if (text == "-0") {
        // For example -0.00001 is written as -0.0000, which the trimming turns into -0.
        text = "0";
    }
    return text;
}

std::string JsonLine::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace Kel
