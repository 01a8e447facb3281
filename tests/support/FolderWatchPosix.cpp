// The folder watch on Linux: inotify queues each change as the call that makes it returns,
// so reading the queue after a save sees everything the save did.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "support/TestUtil.h"

// Holds the inotify descriptor. It is -1 when setup failed or once Events has run.
struct FolderWatch::System {
    int fd = -1;
};

FolderWatch::FolderWatch(const std::string &folder) : system_(new System), folder_(folder) {
    // IN_NONBLOCK makes read in Events return at once with EAGAIN on an empty queue, where it
    // would otherwise wait for the next change.
    system_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (system_->fd < 0) return;
    // IN_CLOSE_WRITE reports a written file once, when it is closed, rather than at every write.
    const uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE;
    // If the folder cannot be watched, the descriptor is closed and set to -1, so Watching reports
    // false and Events returns nothing.
    if (inotify_add_watch(system_->fd, folder.c_str(), mask) < 0) {
        close(system_->fd);
        system_->fd = -1;
    }
}

FolderWatch::~FolderWatch() {
    if (system_->fd >= 0) close(system_->fd);
    delete system_;
}

bool FolderWatch::Watching() const {
    return system_->fd >= 0;
}

std::vector<FolderWatch::Event> FolderWatch::Events() {
    std::vector<Event> events;
    if (system_->fd < 0) return events;
    // One read may return several events. Each is a fixed header followed by len bytes of
    // NUL-padded name, so the next event starts sizeof(inotify_event) + len bytes further on.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(system_->fd, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: the queue is empty
        for (ssize_t at = 0; at < got;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            // An event with no name concerns the watched folder itself rather than an entry in it,
            // and is dropped.
            if (e->len == 0) continue;
            Change change;
            // The flags are tested in this order. Whatever matches none of them, which with this
            // mask is IN_CLOSE_WRITE, becomes Modified.
            if (e->mask & IN_CREATE)
                change = Change::Added;
            else if (e->mask & IN_DELETE)
                change = Change::Removed;
            else if (e->mask & IN_MOVED_FROM)
                change = Change::RenamedFrom;
            else if (e->mask & IN_MOVED_TO)
                change = Change::RenamedTo;
            else
                change = Change::Modified;
            events.push_back({change, std::string(e->name)});
        }
    }
    // Closing the descriptor ends the watch, so Watching turns false and a second call returns an
    // empty list.
    close(system_->fd);
    system_->fd = -1;
    return events;
}
