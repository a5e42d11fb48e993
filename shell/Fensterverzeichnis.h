#pragma once

// The windows of the other subsystems that the main menu opens, by name. The program's start announces each
// window whose subsystem is built; the menu opens only announced windows and shows the entries of the others
// disabled, so that no entry ever opens an empty stand-in.

#include <QString>
#include <functional>
#include <map>

namespace fq {

class Application;
class Form;

// The loader gives the window's one instance (created and loaded on first use: Application::form<F>()).
using Fensterlader = std::function<Form&(Application&)>;

void FensterAnmelden(const QString& name, Fensterlader lader);
bool FensterAngemeldet(const QString& name);
// The announced window, loaded; 91 when none of that name is announced.
Form& FensterLaden(Application& app, const QString& name);
// Every announced window, by its name in capitals.
std::map<QString, Fensterlader>& AngemeldeteFenster();

// What a report entry of the menu does with the report tree when the tree is open already: mark the node `ziel` and
// open its report as a click on the node does (a tree that opens reads its target itself). The program's set-up
// installs it with the tree; unset, the open tree stays as it is.
using Berichtsknotenwahl = std::function<void(Application&, const QString& ziel)>;
Berichtsknotenwahl& OffenerBerichtsbaum();

} // namespace fq
