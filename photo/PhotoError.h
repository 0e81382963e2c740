#pragma once
// Why a photo could not become a picture, with the sentence the player reads.
#include <stdexcept>
#include <string>

class PhotoError : public std::runtime_error {
public:
    enum class Kind { Unreadable, NotAnImage, Damaged, TooLarge, TooSmall, CannotSave };

    PhotoError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};
