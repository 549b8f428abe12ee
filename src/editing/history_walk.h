// The Undo and Redo commands: a walk of some steps through the history, and the map shown as it then is; and the
// showing of any work that is done.
#pragma once

#include <functional>

// A step that runs out of memory stays where it was; those before it are shown, and then its failure goes on to the
// caller. When only showing them runs out, a box says that the map could not be drawn, and the steps stay done.
void UndoSteps(int count);
void RedoSteps(int count);

// Shows work that is done and in the history: running out of memory here is the picture's failure alone, said as such
// when there is room for that, and the work stays done. `outcome` ends the box.
void ShowDoneWork(const std::function<void()>& show, const char* outcome);

// The frame of every command, within its handler of running out of memory, for a command that has done its work: only
// what came after it failed. The box says whether Undo takes the work back, which it does not where the work cost
// the history.
void ShowDoneCommand();
