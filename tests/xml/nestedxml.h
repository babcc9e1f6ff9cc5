#pragma once
// Elements nested `depth` deep around `inner`, as a damaged or crafted
// list would nest them.
#include <string>

namespace xmltest {

inline std::string Nested(int depth, const std::string& inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<e>";
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += "</e>";
    return s;
}

}  // namespace xmltest
