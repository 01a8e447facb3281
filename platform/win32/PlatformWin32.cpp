// Files, the executable's path and the save-fault seam on Windows: not built yet. The
// Windows build supplies these and its own Cp932Converter (MultiByteToWideChar and
// WideCharToMultiByte with code page 932).
#ifdef _WIN32
#error "The Windows platform layer is not written yet."
#endif  // _WIN32
