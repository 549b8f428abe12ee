// The conventions of OziExplorer's text files.
#pragma once

// Stands for a comma inside a text. In Cyrillic it is the capital "С", which these files therefore cannot hold.
constexpr char kOziComma = '\xD1';
// In feet.
constexpr int kOziNoAltitude = -777;
