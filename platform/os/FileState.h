#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace fq::os {

// What tells one state of a plain file from another without reading it: its device and inode (a file moved into
// its place has others), its size, and its times of modification and of status change to the nanosecond (the
// latter set by the system at every write, rename or change of rights, and by no user). Nothing when it is no
// plain file or cannot be looked at.
struct FileState {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileState&) const = default;
};
std::optional<FileState> fileState(const QString& path);

} // namespace fq::os
