// std::cout and std::cerr through the platform's standard streams, so that messages reach a
// Windows console as characters and not as UTF-8 bytes.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include "platform/Platform.h"

/// A stream buffer that collects UTF-8 text and hands it to WriteStandardText on each flush,
/// holding back a character whose bytes have not all come yet.
class StandardTextBuffer : public std::streambuf {
public:
    explicit StandardTextBuffer(StandardStream stream) : stream_(stream) {}
    ~StandardTextBuffer() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *s, std::streamsize n) override;
    int sync() override;

private:
    StandardStream stream_;
    std::string pending_;
};

/// While it lives, std::cout and std::cerr write through StandardTextBuffers.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams &) = delete;
    StandardStreams &operator=(const StandardStreams &) = delete;

private:
    StandardTextBuffer out_{StandardStream::Output};
    StandardTextBuffer err_{StandardStream::Error};
    std::streambuf *oldOut_;
    std::streambuf *oldErr_;
};
