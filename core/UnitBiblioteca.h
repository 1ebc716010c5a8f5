#pragma once
// Shared routines: fixed-width text, dates for SQL, validity tests, month names,
// numbers in words, the rights test, pictures and barcodes, and the print dispatcher.
#include <QString>

// ---- Text, dates, numbers, rights, pictures ----

// ---- Printing ----
