// The engine's state is global; no test, and no input of the fuzzer, may inherit another's.
#pragma once

// A fresh host, default settings, an empty log and an empty document.
void ResetEngine();
