// The program's version, for the code and the resource scripts alike.
#pragma once

#define VERSION_TEXT "1.0.30.3 qv"
