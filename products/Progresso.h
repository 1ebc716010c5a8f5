#pragma once
// The progress bar of a stock report dialog, moved row by row as the report's rows are
// prepared: row registro (from 1) of total puts it at registro x 10000 / ((total - 1) x
// 100), capped at the bar's end; with a single row the bar stays as it is.
class QProgressBar;

void AvancaProgresso(QProgressBar *barra, int registro, int total);
// The bar moved over each of total rows, first to last.
void PercorreProgresso(QProgressBar *barra, int total);
