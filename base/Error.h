#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace quillarbor::base {

// Failures of the foundation layer. The message is complete and fit to show: callers add
// context in front of it, never parse it.
struct Error {
    enum class Code {
        io, // the system refused a call; errorNumber says why
        notFound, // the file, folder or peer does not exist
        notRegularFile, // a FIFO, device, socket or folder where a file was expected
        tooLarge, // a size limit was passed before anything was read
        timedOut, // a time limit passed
        closed, // the other end went away before the exchange completed
        invalidData, // bytes that do not have the expected form
        denied, // a peer or file that fails an ownership check
    };

    Code code = Code::io;
    std::string message;
    int errorNumber = 0;

    bool operator==(const Error&) const = default;
};

template<typename T> using Result = std::expected<T, Error>;

// An error built from errno (or the given number): "<what>: <strerror text>".
Error systemError(std::string_view what, int errorNumber);
Error systemError(std::string_view what);

inline std::unexpected<Error> failure(Error::Code code, std::string message)
{
    return std::unexpected(Error { code, std::move(message), 0 });
}

} // namespace quillarbor::base
