// Draws every picture fixture with the Win32 painter into a bitmap of the SVG's size and
// place and saves it as FOLDER/<name>.bmp, for the comparison with rsvg-convert on Linux.
// usage: render_pictures FOLDER
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/PictureFixtures.h"
#include "ui/win32/PicturePainterWin32.h"

namespace {

// Writes a top-down 32-bit BMP: the two headers, then the pixels as they lie in memory. Rows of
// width*4 bytes are always a multiple of four, so no row padding is written. Returns false if the
// stream failed to open or write.
bool SaveBmp(const std::string &path, int width, int height, const void *bits) {
    const DWORD imageBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + imageBytes;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = -height;  // top row first
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(&file), sizeof file);
    out.write(reinterpret_cast<const char *>(&info), sizeof info);
    // For a 200 x 100 bitmap, imageBytes is 200*100*4 = 80000, and bfSize adds the header sizes to
    // that.
    out.write(static_cast<const char *>(bits), imageBytes);
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 if any file could not be saved, and 0 otherwise.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (const PictureFixture &fixture : PictureFixtures()) {
        const PreviewView view = ViewOfSvg(FixtureSvg(fixture, kFixtureLongSide));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = view.Width();
        // A negative height makes this section top-down, matching SaveBmp's header, so the bits
        // are written unchanged.
        info.bmiHeader.biHeight = -view.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        PaintPreview(dc, view, &fixture.selection, &fixture.figure);
        // GDI may batch drawing calls; flushing makes sure the bits are complete before they are
        // read.
        GdiFlush();
        if (!SaveBmp(std::string(argv[1]) + "/" + fixture.name + ".bmp", view.Width(),
                     view.Height(), bits))
            ++failed;
        // The bitmap is deselected before it is deleted, because GDI does not delete a bitmap
        // still selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    return failed ? 1 : 0;
}
