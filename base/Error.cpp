#include "base/Error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace quillarbor::base {

Error systemError(std::string_view what, int errorNumber)
{
    Error error;
    switch (errorNumber) {
    case ENOENT:
        error.code = Error::Code::notFound;
        break;
    case EACCES:
    case EPERM:
        error.code = Error::Code::denied;
        break;
    case ETIMEDOUT:
    case EAGAIN:
        error.code = Error::Code::timedOut;
        break;
    case EPIPE:
    case ECONNRESET:
        error.code = Error::Code::closed;
        break;
    default:
        error.code = Error::Code::io;
        break;
    }
    error.errorNumber = errorNumber;
    error.message = std::string(what) + ": " + std::strerror(errorNumber);
    return error;
}

Error systemError(std::string_view what)
{
    return systemError(what, errno);
}

} // namespace quillarbor::base
