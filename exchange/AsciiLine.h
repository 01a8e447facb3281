// One command line of keyword and numbers, built in place as ASCII: no heap string for the
// millions of lines a large figure sends.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "helpers/NumberText.h"

class AsciiLine {
public:
    /// Room for a keyword, eight reals and an integer with their spaces.
    static constexpr std::size_t kRoom = 320;

    /// Appends s as it is (at most a few characters: keywords and separators).
    AsciiLine &Text(std::string_view s) noexcept {
        for (const char c : s) *end_++ = c;
        return *this;
    }
    /// Appends the reals as FloatStr prints them, separated by single spaces (at most eight).
    AsciiLine &Reals(std::initializer_list<double> values) noexcept {
        bool first = true;
        for (const double v : values) {
            if (!first) *end_++ = ' ';
            first = false;
            end_ = WriteFloatStr(end_, v);
        }
        return *this;
    }
    /// Appends n as IntStr prints it.
    AsciiLine &Int(int n) noexcept {
        end_ = WriteIntStr(end_, n);
        return *this;
    }
    std::string_view View() const noexcept { return {buf_, static_cast<std::size_t>(end_ - buf_)}; }

private:
    char buf_[kRoom];
    char *end_ = buf_;
};
