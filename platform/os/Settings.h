#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace fq {

namespace os {

// The per-user settings store: one INI file per application title,
// "<config folder>/<app>/<app>.ini" (UTF-8). The config folder is
// FQ_CONFIG_DIR when set (tests point it at a temporary folder), else the
// user's configuration folder. Sections and keys ignore letter case; the
// spelling first written is kept. Values are text.
QString settingsFile(const QString& app);

using SettingsEntries = std::vector<std::pair<QString, QString>>;

// The store of one application title, read when constructed. Changes stay in
// memory until save().
class SettingsStore {
public:
    explicit SettingsStore(const QString& app);

    // False when the file exists but could not be read; such a store is
    // empty and refuses to save, so the unread values are not overwritten.
    bool isReadable() const { return m_readable; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    // The keys and values of a section in the order they were first written.
    SettingsEntries values(const QString& section) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);
    void clear();

    // Writes the store whole (an empty store removes the file); false on failure.
    bool save() const;

private:
    struct Section {
        QString name;
        SettingsEntries entries;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString m_file;
    bool m_readable = true;
    std::vector<Section> m_sections;
};

} // namespace os

// The classic settings statements. None of them ever reports a failure: a
// value that cannot be read gives the default, a write that fails returns false.
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Without section: every value of the application title; without key: the section.
bool DeleteSetting(const QString& app, const QString& section = QString(), const QString& key = QString());
os::SettingsEntries GetAllSettings(const QString& app, const QString& section);

} // namespace fq
