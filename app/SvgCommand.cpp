// The picture command's messages.
#include "app/SvgCommand.h"

#include "platform/Platform.h"
#include "render/SvgFile.h"

// Maps DrawExchangeFileToSvg's results to exit codes: only Written gives 0. Read and content
// failures name the input file, and a write failure names the output. The final return covers
// values outside the listed cases.
int DrawExchangeFile(const std::u16string &in, const std::u16string &out, const MessageOut &err) {
    switch (DrawExchangeFileToSvg(in, out)) {
        case SvgFileResult::Written:
            return 0;
        case SvgFileResult::CannotRead:
            err.Line(MessageId::CannotRead, {Utf16ToUtf8(in)});
            return 1;
        case SvgFileResult::NothingToDraw:
            err.Line(MessageId::NothingToDraw, {Utf16ToUtf8(in)});
            return 1;
        case SvgFileResult::NotWritten:
            err.Line(MessageId::NotWritten, {Utf16ToUtf8(out)});
            return 1;
    }
    return 1;
}
