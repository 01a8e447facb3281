// The folder watch on Windows: ReadDirectoryChangesW, asked before the changes happen so
// that the system keeps them for us. Reading stops at a marker file the watch makes
// itself, which arrives after everything the test did.
#include <windows.h>

#include "support/TestUtil.h"

namespace {

// Name of the file Events creates in the watched folder. Its notification marks the end of what
// the test did.
constexpr char kMarker[] = "folder-watch.end";

// The first call measures the UTF-8 size and the second fills a string of exactly that size. count
// is in UTF-16 units, because FileName is not null-terminated.
std::string Utf8(const wchar_t *text, size_t count) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(count), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(count), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// File-name changes cover additions, removals and renames; last-write changes cover new content.
constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

}  // namespace

struct FolderWatch::System {
    HANDLE folder = INVALID_HANDLE_VALUE;
    HANDLE done = nullptr;
    OVERLAPPED overlapped{};
    // ReadDirectoryChangesW fills this DWORD-aligned buffer with FILE_NOTIFY_INFORMATION records
    // chained by NextEntryOffset.
    alignas(DWORD) char buffer[64 * 1024];
    // True while a ReadDirectoryChangesW request is outstanding; Events waits only while it is
    // set.
    bool pending = false;

    // Starts one overlapped request. The manual-reset event is reset and the OVERLAPPED cleared
    // first, so GetOverlappedResult waits for this request and not a finished earlier one.
    bool Ask() {
        ResetEvent(done);
        overlapped = {};
        overlapped.hEvent = done;
        pending = ReadDirectoryChangesW(folder, buffer, sizeof buffer, FALSE, kFilter, nullptr,
                                        &overlapped, nullptr) != 0;
        return pending;
    }
};

FolderWatch::FolderWatch(const std::string &folder) : system_(new System), folder_(folder) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, and FILE_FLAG_OVERLAPPED
    // allows the asynchronous request. The share flags let the test create, write, rename and
    // delete entries while the handle is open.
    system_->folder =
        CreateFileW(FsPath(folder).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (system_->folder == INVALID_HANDLE_VALUE) return;
    system_->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The first request must be made here. If creating the event or asking fails, the folder
    // handle is closed and marked invalid, so Watching reports false.
    if (!system_->done || !system_->Ask()) {
        CloseHandle(system_->folder);
        system_->folder = INVALID_HANDLE_VALUE;
    }
}

FolderWatch::~FolderWatch() {
    if (system_->folder != INVALID_HANDLE_VALUE) {
        // Ends any outstanding request before its handle is closed.
        CancelIo(system_->folder);
        CloseHandle(system_->folder);
    }
    if (system_->done) CloseHandle(system_->done);
    delete system_;
}

bool FolderWatch::Watching() const {
    return system_->folder != INVALID_HANDLE_VALUE;
}

std::vector<FolderWatch::Event> FolderWatch::Events() {
    std::vector<Event> events;
    if (!Watching()) return events;
    const std::string marker = folder_ + "/" + kMarker;
    // The marker is written after the test's own changes, so its notification arrives after theirs
    // and reading up to it collects them all.
    WriteBytes(marker, "");
    bool sawMarker = false;
    while (!sawMarker && system_->pending) {
        DWORD got = 0;
        // TRUE makes this wait until the request completes. got is the number of bytes written
        // into buffer; when it is 0, no records are read and a new request is made.
        if (!GetOverlappedResult(system_->folder, &system_->overlapped, &got, TRUE)) break;
        system_->pending = false;
        for (DWORD at = 0; got > 0;) {
            const auto *e = reinterpret_cast<const FILE_NOTIFY_INFORMATION *>(system_->buffer + at);
            // FileNameLength counts bytes, so it is divided by the size of wchar_t to get
            // characters.
            const std::string name = Utf8(e->FileName, e->FileNameLength / sizeof(wchar_t));
            // The marker's own events stop the reading and are not reported. Records after it in
            // the same buffer are still read.
            if (name == kMarker) {
                sawMarker = true;
            } else {
                Change change = Change::Modified;
                switch (e->Action) {
                    case FILE_ACTION_ADDED:
                        change = Change::Added;
                        break;
                    case FILE_ACTION_REMOVED:
                        change = Change::Removed;
                        break;
                    case FILE_ACTION_RENAMED_OLD_NAME:
                        change = Change::RenamedFrom;
                        break;
                    case FILE_ACTION_RENAMED_NEW_NAME:
                        change = Change::RenamedTo;
                        break;
                    default:
                        break;
                }
                events.push_back({change, name});
            }
            // A NextEntryOffset of 0 marks the last record in the buffer.
            if (e->NextEntryOffset == 0) break;
            at += e->NextEntryOffset;
        }
        // A new request is made only while the marker is still awaited. If that request fails,
        // reading ends with what was gathered.
        if (!sawMarker && !system_->Ask()) break;
    }
    // The marker is deleted and the watch closed, so Watching turns false and a later call returns
    // nothing.
    DeleteFileW(FsPath(marker).c_str());
    CancelIo(system_->folder);
    CloseHandle(system_->folder);
    system_->folder = INVALID_HANDLE_VALUE;
    return events;
}
