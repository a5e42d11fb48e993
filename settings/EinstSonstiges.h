#pragma once

// The other-options page: what the Enter key does, the backup reminder's days, and the farm password (set,
// change, remove), which the password window writes at once, outside the page's save.

#include "settings/Einstellungsseite.h"

namespace fq {

class EinstSonstiges : public Einstellungsseite {
public:
    explicit EinstSonstiges(Application& app);

    Frame fraenter;
    OptionButton optenter;
    OptionButton optweiter;
    Frame Frame7;
    Panel SSPanel11;
    NumberBox txtkontrollesicherung;
    Panel SSPanel12;
    Frame frakennwort;
    CommandButton cmdkenn1;
    CommandButton cmdkenn2;

private:
    void onLoad() override;
    void eigeneLaden() override;
    void eigeneKopieren() override;
    void kennwortLoeschen();
    void tageAnzeigen();
};

} // namespace fq
