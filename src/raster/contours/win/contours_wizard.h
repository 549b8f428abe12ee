// The command that asks how to trace the selected height map, and traces it.
#pragma once

void GenerateContoursFromSelection();
