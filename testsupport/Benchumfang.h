#pragma once

// The size a benchmark runs at. At full size it measures what the aim in its comment speaks of. With "--klein"
// (the test suite passes it when it runs every benchmark once) it runs on a small farm, so that the suite shows
// each benchmark runs to its end without spending minutes on it; its figures then mean nothing.

namespace fq::bench {

// Takes "--klein" out of the arguments and remembers it; call it before benchmark::Initialize.
void umfangLesen(int& argc, char** argv);
// True on the small size.
bool klein();
// `voll` at full size, `kleinesMass` on the small size.
int umfang(int voll, int kleinesMass);

} // namespace fq::bench
