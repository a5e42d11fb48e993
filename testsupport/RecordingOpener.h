#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fq::test {

// The whole lines that other processes have written to `path` so far, once at least `count` have come (or after
// a minute, for a test that fails). A line counts only once its line end has come: a writer may be caught
// half-way through one. Each line without its line end.
QStringList wholeLines(const QString& path, int count);

// A stand-in for the desktop's opener (FQ_OPEN_COMMAND, for as long as the object lives) that notes every target
// it is asked to open, one a line, in a file beside itself. Each target opens in a process of its own, so on a
// busy machine the lines may take a while and come in any order.
class RecordingOpener {
public:
    // The opener and its notes are made in `folder`.
    explicit RecordingOpener(const QString& folder);
    ~RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The targets opened so far, once at least `count` have come.
    QStringList targets(int count) const { return wholeLines(m_notes, count); }
    // The last target opened, once there is one; "<nothing opened>" when none comes.
    QString lastTarget() const;

private:
    QString m_notes;
    bool m_had;
    QByteArray m_old;
};

} // namespace fq::test
