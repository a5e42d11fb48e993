#pragma once

// The walk over every window the program announces, which the whole-program tests share: the windows of the main
// menu and the report tree, the measure editor's dialogs, the plan wizard and Info, every window of the
// master-data hub and each settings page beside the settings tree.

#include <functional>

namespace fq {
class Application;
class Form;
} // namespace fq

namespace fq::test {

// Opens the windows one after the other and hands each to `pruefen` while it is open. A window of the main menu
// is loaded (not shown) and unloaded after; a hub window or a settings page is chosen in its tree and stays
// docked until the next node replaces it. The settings window is left open at the end.
void JedesAngemeldeteFenster(Application& app, const std::function<void(Form&)>& pruefen);

} // namespace fq::test
