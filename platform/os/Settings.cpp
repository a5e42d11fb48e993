/*
 * Keeps settings as text in one INI file per application title and offers the classic statements
 * on top of it. Each statement takes the mutex and builds a fresh SettingsStore, which parses the
 * whole file into sections in memory; those that change something then write the store back whole
 * with save(). Nothing is cached between calls, so a statement sees what the file holds at that
 * moment. The parser splits on plain brackets, equals signs and line breaks, so escaped() and
 * unescaped() must stay exact opposites.
 */
#include "platform/os/Settings.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>

namespace fq {

namespace os {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Backslash escapes keep line breaks and the INI syntax characters out of
// the lines; `special` lists the characters that need a \xHH form there.
QString escaped(const QString& text, QStringView special)
{
    // With keySpecials the key "a=b" becomes "a\x3db", so the first plain "=" of its line still
    // ends the key. Two hex digits are enough because the listed characters are all ASCII.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (special.contains(c))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and stays as it is.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n') {
            out += u'\n';
        } else if (next == u'r') {
            out += u'\r';
        } else if (next == u'x' && i + 2 < text.size()) {
            // Both digits must be there: "\x3d" gives "=" and the index moves past them. If they
            // are no hex number, the x stands for itself and the rest is read as plain text.
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
            } else {
                out += next;
            }
        } else {
            // This branch also turns a doubled backslash back into one.
            out += next;
        }
    }
    return out;
}

constexpr QStringView sectionSpecials = u"[]";
// A plain "=" would end the key early, a leading ";" or "#" would make the line a comment, and a
// leading "[" could make it a section heading. Values need no such list, as they run from the
// first "=" to the end of the line.
constexpr QStringView keySpecials = u"=[;#";

// The classic statements read, change and write the file as one step.
QMutex& storeMutex()
{
    // One mutex serves every application title. It is not recursive, so a statement must not call
    // another one while it holds the lock.
    static QMutex mutex;
    return mutex;
}

} // namespace

QString settingsFile(const QString& app)
{
    QString configFolder = qEnvironmentVariable("FQ_CONFIG_DIR");
    if (configFolder.isEmpty())
        configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return joinPath(joinPath(configFolder, app), app + QLatin1String(".ini"));
}

SettingsStore::SettingsStore(const QString& app) : m_file(settingsFile(app))
{
    QFile file(m_file);
    // A missing file is an empty but readable store, so the first save can create it.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QString section;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Comment lines, and lines without a key or before any section, are not kept, so the next
        // save drops them.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = unescaped(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Going through setValue merges repeated names: "a=1" followed by "A=2" in one section
        // leaves a single entry "a" with the value 2.
        if (equals > 0 && !section.isEmpty())
            setValue(section, unescaped(line.left(equals)), unescaped(line.mid(equals + 1)));
    }
}

SettingsStore::Section* SettingsStore::findSection(const QString& name)
{
    const auto it = std::find_if(m_sections.begin(), m_sections.end(),
                                 [&](const Section& s) { return sameName(s.name, name); });
    // The pointer leads into m_sections and holds only until a section is added or removed.
    return it == m_sections.end() ? nullptr : &*it;
}

const SettingsStore::Section* SettingsStore::findSection(const QString& name) const
{
    // The cast is harmless because the other overload changes nothing itself.
    return const_cast<SettingsStore*>(this)->findSection(name);
}

std::optional<QString> SettingsStore::value(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section)) {
        for (const auto& [k, v] : s->entries) {
            if (sameName(k, key))
                return v;
        }
    }
    return std::nullopt;
}

SettingsEntries SettingsStore::values(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? s->entries : SettingsEntries();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s)
        s = &m_sections.emplace_back(Section{section, {}});
    for (auto& [k, v] : s->entries) {
        if (sameName(k, key)) {
            v = value;
            return;
        }
    }
    s->entries.emplace_back(key, value);
}

void SettingsStore::removeKey(const QString& section, const QString& key)
{
    // Removing the last key leaves an empty section behind, which save() passes over.
    if (Section* s = findSection(section))
        std::erase_if(s->entries, [&](const auto& entry) { return sameName(entry.first, key); });
}

void SettingsStore::removeSection(const QString& section)
{
    std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, section); });
}

void SettingsStore::clear()
{
    // Emptying the whole store needs nothing of what could not be read.
    m_sections.clear();
    // From here save() no longer refuses, so deleting the settings of a title also works on a file
    // that could not be opened for reading.
    m_readable = true;
}

bool SettingsStore::save() const
{
    if (!m_readable)
        return false;
    QString text;
    for (const Section& s : m_sections) {
        if (s.entries.empty())
            continue;
        text += u'[' + escaped(s.name, sectionSpecials) + QLatin1String("]\n");
        for (const auto& [k, v] : s.entries)
            text += escaped(k, keySpecials) + u'=' + escaped(v, {}) + u'\n';
        text += u'\n';
    }
    try {
        if (text.isEmpty()) {
            // removeFile raises an error for a missing file, yet clearing a store that has no file
            // is a success.
            if (QFileInfo::exists(m_file))
                removeFile(m_file);
        } else {
            createFolder(QFileInfo(m_file).path());
            writeFileAtomically(m_file, text.toUtf8());
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace os

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    // The parser skips lines with an empty key or under an empty section name, so such a value
    // could not be read back.
    if (section.isEmpty() || key.isEmpty())
        return false;
    // The lock spans reading and saving. Otherwise two threads could both read the old file, and
    // the later save would drop the value of the earlier one.
    const QMutexLocker lock(&os::storeMutex());
    os::SettingsStore store(app);
    store.setValue(section, key, value);
    return store.save();
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    const QMutexLocker lock(&os::storeMutex());
    return os::SettingsStore(app).value(section, key).value_or(defaultValue);
}

bool DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    const QMutexLocker lock(&os::storeMutex());
    os::SettingsStore store(app);
    if (section.isEmpty())
        store.clear();
    else if (key.isEmpty())
        store.removeSection(section);
    else
        store.removeKey(section, key);
    return store.save();
}

os::SettingsEntries GetAllSettings(const QString& app, const QString& section)
{
    const QMutexLocker lock(&os::storeMutex());
    return os::SettingsStore(app).values(section);
}

} // namespace fq
