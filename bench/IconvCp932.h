// The code page 932 converter the tool used before its tables, on glibc's iconv "CP932":
// for the benchmark only (Linux).
#pragma once

#include <string>
#include <string_view>

class IconvCp932 {
public:
    IconvCp932() noexcept;
    ~IconvCp932();
    IconvCp932(const IconvCp932 &) = delete;
    IconvCp932 &operator=(const IconvCp932 &) = delete;

    void Decode(std::string_view bytes, std::u16string &out);
    void Encode(std::u16string_view text, std::string &out);

private:
    void DecodeRun(std::string_view bytes, std::u16string &out);
    void EncodeRun(std::u16string_view text, std::string &out);

    void *toUtf16_ = nullptr;
    void *fromUtf16_ = nullptr;
    bool toOpened_ = false;
    bool fromOpened_ = false;
};
