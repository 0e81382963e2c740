#pragma once
// A screen that lists pictures to play. The finishing layout asks the list a game came from for
// the picture to take on to (the next one of the list the player has not finished yet) and, once
// the player is back on the list, has the list open it the way a tap on its thumbnail does.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

class PictureList {
public:
    virtual ~PictureList() = default;
    // The first picture after `fileName` in the list's order, going round to the list's start,
    // that is not finished; empty when there is none.
    virtual std::string NextUnfinishedAfter(const std::string& fileName) const = 0;
    // Opens `fileName` from the list as its thumbnail's tap would. False when the list cannot
    // open it now (nothing happens then).
    virtual bool OpenFromList(const std::string& fileName) = 0;

    // What the game screen calls the picture while it is played: a readable form of its file
    // name unless the list knows better (the level map says which level it is).
    virtual std::string PictureTitle(const std::string& fileName) const { return ReadableName(fileName); }

    // "daily_altai_a2" -> "Altai", "level1_03_greenmeadow" -> "Greenmeadow", "two_wings" -> "Two
    // Wings": the words of the name, each capitalised, without the words that carry digits (the
    // generated parts: a group and its position, a variant, a photo's id), a leading "daily" and a
    // trailing variant letter.
    static std::string ReadableName(const std::string& fileName) {
        std::vector<std::string> words;
        std::string word;
        auto flush = [&] {
            bool digits = false;
            for (char c : word) digits = digits || std::isdigit(static_cast<unsigned char>(c));
            if (!word.empty() && !digits) words.push_back(word);
            word.clear();
        };
        for (char c : fileName) {
            if (c == '_' || c == '-' || c == ' ' || c == '.')
                flush();
            else
                word += c;
        }
        flush();
        if (words.size() > 1 && words.front() == "daily") words.erase(words.begin());
        if (words.size() > 1 && words.back().size() == 1) words.pop_back();
        std::string out;
        for (std::string& w : words) {
            w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
            out += (out.empty() ? "" : " ") + w;
        }
        return out;
    }

    // The rule of NextUnfinishedAfter over a list in its order.
    static std::string NextUnfinished(const std::vector<std::string>& order, const std::string& after,
                                      const std::function<bool(const std::string&)>& finished) {
        const size_t n = order.size();
        size_t start = 0;
        for (size_t i = 0; i < n; ++i)
            if (order[i] == after) start = i + 1;
        for (size_t k = 0; k < n; ++k) {
            const std::string& name = order[(start + k) % n];
            if (name != after && !finished(name)) return name;
        }
        return {};
    }
};
