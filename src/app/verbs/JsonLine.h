// One line of the verbs' machine-readable output: a flat JSON object whose keys keep the order
// they were added in, with numbers written the same way on every run and platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kel {

class JsonLine {
public:
    // Digits kept after the decimal point: enough for tick-based times (1/60 s) and charges.
    static constexpr int FRACTION_DIGITS = 4;

    JsonLine& Int(std::string_view key, std::int64_t value);
    JsonLine& Bool(std::string_view key, bool value);
    JsonLine& Text(std::string_view key, std::string_view value);
    // Rounded to FRACTION_DIGITS, trailing zeros dropped; not finite: null.
    JsonLine& Number(std::string_view key, double value);
    // value must already be JSON (an object or array written by another JsonLine).
    JsonLine& Raw(std::string_view key, std::string_view json);

    // Every key of `other`, after these.
    JsonLine& Append(const JsonLine& other);

    // The object, without a line break.
    std::string Str() const { return "{" + body_ + "}"; }

    static std::string FormatNumber(double value);
    static std::string Quote(std::string_view text);

private:
    void Key(std::string_view key);

    std::string body_;
};

}  // namespace Kel
