#pragma once

#include "base/Error.h"
#include "base/JsonCoding.h"

#include <expected>
#include <string>
#include <variant>

namespace quillarbor::tools {

// The command-line programs' own failures. The message is what the user reads, so the
// texts stand as they are: the payload carries its own punctuation and nothing is added
// after it.
struct HelperFailure {
    // Declared in this order; new cases go at the end.
    enum class Case { invalidArguments, invalidRequest, configuration, unavailable, denied, timedOut };

    Case kind = Case::unavailable;
    // Empty for denied and timedOut, which have fixed texts.
    std::string payload;

    static HelperFailure invalidArguments(std::string text)
    {
        return { Case::invalidArguments, std::move(text) };
    }
    static HelperFailure invalidRequest(std::string text)
    {
        return { Case::invalidRequest, std::move(text) };
    }
    static HelperFailure configuration(std::string text) { return { Case::configuration, std::move(text) }; }
    static HelperFailure unavailable(std::string text) { return { Case::unavailable, std::move(text) }; }
    static HelperFailure denied() { return { Case::denied, {} }; }
    static HelperFailure timedOut() { return { Case::timedOut, {} }; }

    // "Invalid arguments: <payload>", "Invalid pairing request: <payload>",
    // "Agent configuration failed: <payload>", the payload alone for unavailable, and the
    // fixed texts of denied and timedOut.
    std::string description() const;

    bool operator==(const HelperFailure&) const = default;
};

// What a helper operation fails with: one of the programs' own failures, or the error of
// the file system, the process layer or the JSON reader passed on unchanged.
struct HelperError {
    std::variant<HelperFailure, base::Error, base::JsonError> cause;

    HelperError(HelperFailure failure) : cause(std::move(failure)) { }
    HelperError(base::Error error) : cause(std::move(error)) { }
    HelperError(base::JsonError error) : cause(std::move(error)) { }

    // The text a user reads.
    std::string description() const;
    // The programs' own failure, when it is one.
    const HelperFailure* failure() const { return std::get_if<HelperFailure>(&cause); }

    bool operator==(const HelperError&) const = default;
};

template<typename T> using HelperResult = std::expected<T, HelperError>;

inline std::unexpected<HelperError> fail(HelperFailure failure)
{
    return std::unexpected(HelperError(std::move(failure)));
}

} // namespace quillarbor::tools
