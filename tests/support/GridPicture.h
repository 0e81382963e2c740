#pragma once
// A picture of `n` square pieces on a grid over the 512 x 512 picture, every piece in colour key
// "c<i % 4>" of `palette`; `entry` may rewrite a path entry (to break or re-key it).
#include <functional>
#include <string>

namespace testsupport {

inline std::string GridPicture(int n, std::function<std::string(int, std::string)> entry = nullptr,
                               std::string palette = R"({"c0":"e04040","c1":"3060c0","c2":"f0d050","c3":"208040"})") {
    int cols = 1;
    while (cols * cols < n) ++cols;
    const float cell = 512.0f / cols;
    std::string paths;
    for (int i = 0; i < n; ++i) {
        const float x = (i % cols) * cell, y = (i / cols) * cell, e = cell - 2;
        auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
        std::string p = "c" + std::to_string(i % 4) + "@M" + num(x + 1) + "," + num(y + 1) + "L" + num(x + 1 + e) + "," +
                        num(y + 1) + "L" + num(x + 1 + e) + "," + num(y + 1 + e) + "L" + num(x + 1) + "," + num(y + 1 + e);
        if (entry) p = entry(i, p);
        paths += (i ? ",\"" : "\"") + p + "\"";
    }
    return R"({"size":[512,512],"path":[)" + paths + R"(],"color":)" + palette + "}";
}

}  // namespace testsupport
