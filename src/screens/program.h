// The program itself: what runs between the backend's start and the process end.
#pragma once

// Runs the whole program and never returns (it ends through EndProcess).
[[noreturn]] void RunDrophaven();
