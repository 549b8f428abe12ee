// Tells the runner of the test programs which test runs. The runner cannot read that from the output, where a test
// may print whatever it likes, Google Test's own lines included, and so hide a hang.
#pragma once

// Where the environment names a file in TEST_PROGRESS_FILE, appends "+Suite.Test" to it as each test begins and
// "-Suite.Test" as it ends. To be called before RUN_ALL_TESTS.
void ReportTestProgress();
