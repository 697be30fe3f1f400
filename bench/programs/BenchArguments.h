#pragma once

// The command line of the benches that run whole programs: a request for help answered with
// the usage, and whole numbers read strictly, so that a mistyped argument stops the bench
// with its reason instead of starting a run of the defaults.

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

namespace quillarbor::bench {

// Prints `usage` to standard output when any argument asks for help ("--help", "-h").
inline bool answersHelp(int argc, char** argv, std::string_view usage)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return true;
        }
    }
    return false;
}

// The whole number `text` spells out, at least `minimum`; nothing, with the reason on standard
// error naming `what`, for anything else.
inline std::optional<long long> wholeNumber(
    std::string_view text, std::string_view what, long long minimum = 0)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        std::cerr << what << " must be a whole number, not \"" << text << "\" (--help tells the usage)\n";
        return std::nullopt;
    }
    if (value < minimum) {
        std::cerr << what << " must be at least " << minimum << ", not " << value << "\n";
        return std::nullopt;
    }
    return value;
}

} // namespace quillarbor::bench
