// The "Open with Kelvardin" verb of the file types that the program reads. Failures of the registry are silent: the
// program works without the verbs.
#pragma once

// At every start.
void RegisterShellIntegration();
// Removes the verbs from the program's own registrations; extensions and descriptions stay.
void UninstallShellIntegration();
