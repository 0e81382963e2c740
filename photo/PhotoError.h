#pragma once
// Why a photo could not become a picture, with the sentence the player reads: the key of the
// player's texts and its arguments, and what() the sentence in the language of the moment.
#include <stdexcept>
#include <string>

#include "engine/io/Strings.h"

class PhotoError : public std::runtime_error {
public:
    enum class Kind { Unreadable, NotAnImage, Damaged, TooLarge, TooSmall, CannotSave };

    PhotoError(Kind kind, std::string key, engine::TextArgs args = {})
        : std::runtime_error(engine::Strings::Get(key, args)), kind_(kind), key_(std::move(key)), args_(std::move(args)) {}
    Kind kind() const { return kind_; }
    const std::string& key() const { return key_; }
    const engine::TextArgs& args() const { return args_; }

private:
    Kind kind_;
    std::string key_;
    engine::TextArgs args_;
};
