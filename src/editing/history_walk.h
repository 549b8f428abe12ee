// The Undo and Redo commands: a walk of some steps through the history, and the map shown as it then is.
#pragma once

// A step that runs out of memory stays where it was; those before it are shown, and then its failure goes on to the
// caller. When only showing them runs out, a box says that the map could not be drawn, and the steps stay done.
void UndoSteps(int count);
void RedoSteps(int count);
