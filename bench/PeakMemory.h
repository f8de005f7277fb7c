#pragma once

// The process's peak resident memory, reset before a side runs (after the heap
// gave back what the previous side freed) and read after it.
void ResetPeakRss();
double PeakRssMib();
