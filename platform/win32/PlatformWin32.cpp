// Files, the executable's path and the save-fault seam on Windows: not built yet. The
// Windows build supplies these (code page 932 needs nothing here: its converter is tables).
#ifdef _WIN32
#error "The Windows platform layer is not written yet."
#endif  // _WIN32
