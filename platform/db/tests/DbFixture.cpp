#include "DbFixture.h"

namespace fq::test {

void DbFixture::SetUp()
{
    path = folders.dataFile(QStringLiteral("Betrieb.0801"));
    db = Database::create(path);
    db.createTable({QStringLiteral("Kulturen"),
                    {FieldDef::counter(QStringLiteral("Lnummer")),
                     FieldDef::of(QStringLiteral("Nummer"), FieldType::Integer),
                     FieldDef::text(QStringLiteral("Name"), 20),
                     FieldDef::of(QStringLiteral("Aktiv"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Preis"), FieldType::Currency),
                     FieldDef::of(QStringLiteral("Düngen"), FieldType::Boolean),
                     FieldDef::memo(QStringLiteral("Anmerkung")),
                     FieldDef::text(QStringLiteral("Datum"), 8, true)},
                    {{QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true},
                     {QStringLiteral("Nummer"), {QStringLiteral("Nummer")}, false, true}}});
    db.createTable({QStringLiteral("Anbau"),
                    {FieldDef::counter(QStringLiteral("Lnummer")),
                     FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Variante"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Kultur"), FieldType::Long),
                     FieldDef::text(QStringLiteral("Teilfläche"), 20, true),
                     FieldDef::of(QStringLiteral("Fläche"), FieldType::Double)},
                    {{QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true}}});
    db.createTable({QStringLiteral("Maßnahmen"),
                    {FieldDef::counter(QStringLiteral("Lnummer")),
                     FieldDef::of(QStringLiteral("Nummer"), FieldType::Long),
                     FieldDef::of(QStringLiteral("anbau"), FieldType::Long),
                     FieldDef::text(QStringLiteral("Datum"), 8, true),
                     FieldDef::of(QStringLiteral("Menge"), FieldType::Double)},
                    {{QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true}}});

    addRow(QStringLiteral("Kulturen"), {{"Nummer", 1}, {"Name", "Weizen"}, {"Aktiv", 1}, {"Preis", 12.5}, {"Düngen", true}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 2}, {"Name", "gerste"}, {"Aktiv", 0}, {"Preis", 7.25}, {"Düngen", false}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 3}, {"Name", "Äpfel"}, {"Aktiv", -1}, {"Datum", "20150301"}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 11}, {"Name", "ärbse"}, {"Aktiv", 1}, {"Datum", "20141231"}});
    addRow(QStringLiteral("Anbau"), {{"Jahr", 2015}, {"Variante", 0}, {"Kultur", 1}, {"Teilfläche", "A"}, {"Fläche", 1.5}});
    addRow(QStringLiteral("Anbau"), {{"Jahr", 2015}, {"Variante", 0}, {"Kultur", 2}, {"Teilfläche", "B"}, {"Fläche", 2.25}});
    addRow(QStringLiteral("Anbau"), {{"Jahr", 2016}, {"Variante", 1}, {"Kultur", 1}, {"Teilfläche", "A"}, {"Fläche", 4.0}});
    addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 1}, {"anbau", 1}, {"Datum", "20150410"}, {"Menge", 10.0}});
    addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 1}, {"anbau", 2}, {"Datum", "20150410"}, {"Menge", 20.0}});
    addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 2}, {"anbau", 1}, {"Datum", "20150502"}, {"Menge", 5.5}});
}

void DbFixture::addRow(const QString& table, const QList<QPair<QString, Variant>>& values)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where 1 = 0").arg(table));
    rs->AddNew();
    for (const auto& [name, value] : values)
        rs->Fields(name).setValue(value);
    rs->Update();
}

int errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace fq::test
