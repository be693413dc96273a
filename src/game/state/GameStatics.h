// GameStatics: puts every class-wide member of the game back as a new process has it: the
// one-of-a-kind registers (`instance`), the static events and the flags and values that
// outlive a scene. For code that starts the game over within one process, as the tests do
// between cases; a scene load never needs it.
#pragma once

// Empties every register and event and puts each class-wide flag back to its first value.
// Call it with no engine running, or at least none whose components still listen.
void ResetGameStatics();
