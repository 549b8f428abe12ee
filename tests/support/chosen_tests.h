// Lets CTest run the tests of one source file or folder.
#pragma once

// To be called after InitGoogleTest has taken its own arguments. With one left, such as "tests/core/map_test.cpp" or
// "tests/core/", only the tests whose source's path contains it run, and it is an error if there is none.
// Each test's progress goes to the runner, as ReportTestProgress tells.
int RunChosenTests(int argc, char** argv);
