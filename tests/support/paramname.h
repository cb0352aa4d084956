#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a parameterised test by its printed parameter: letters and digits kept, a minus sign spelt out,
// every other run one '_'.
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string name;
        for (char c : ::testing::PrintToString(info.param)) {
            if (std::isalnum((unsigned char)c))
                name += c;
            else if (c == '-')
                name += "minus";
            else if (!name.empty() && name.back() != '_')
                name += '_';
        }
        while (!name.empty() && name.back() == '_')
            name.pop_back();
        return name.empty() ? std::to_string(info.index) : name;
    }
};
