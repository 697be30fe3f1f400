#include "app/screenshot/document/ShotError.h"

#include "app/localization/Localization.h"

namespace quillarbor {

std::string_view message(ShotError error)
{
    switch (error) {
    case ShotError::invalidDocument:
        return localizable("This image project is invalid or too large.");
    case ShotError::imageUnavailable:
        return localizable("The original image could not be read.");
    case ShotError::renderFailed:
        return localizable("The image could not be rendered.");
    case ShotError::tooLarge:
        return localizable("This image is too large. Export a smaller area or separate sections.");
    case ShotError::permission:
        return localizable("Allow Screen Recording in System Settings to take screenshots.");
    case ShotError::interrupted:
        return localizable("Capture was interrupted. Please try again.");
    case ShotError::unsupported:
        return localizable("This image format is not supported.");
    }
    return localizable("The image could not be rendered.");
}

std::string localizedDescription(ShotError error)
{
    return localized(message(error));
}

} // namespace quillarbor
