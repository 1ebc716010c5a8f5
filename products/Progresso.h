#pragma once
// The progress bar of a stock report dialog, moved row by row as the report's rows are
// read: row registro (from 1) of total puts it at registro x 10000 / ((total - 1) x 100)
// (PosicaoProgresso), capped at the bar's end; with a single row the bar stays as it is.
class QProgressBar;

// While one is alive the dialog's bar follows the rows the stock readers fetch from the
// report's statements, as they come and not after: the bar moves only when its
// percentage changes, and is painted at once, inside the read, at its first step, at its
// end and at most once a screen frame between them (a step inside the frame is painted
// with the next). One at a time, on the window's thread.
//
//   BarraDaLeitura acompanha(ProgressBar1);
//   LeBalancete(...);          // calls InicioDaLeitura(total), then LinhaDaLeitura() per row
class BarraDaLeitura {
public:
    explicit BarraDaLeitura(QProgressBar *barra);
    ~BarraDaLeitura();
    BarraDaLeitura(const BarraDaLeitura &) = delete;
    BarraDaLeitura &operator=(const BarraDaLeitura &) = delete;
};

// For the readers: the report's rows are about to come, some total of them (its
// catalogue of products, the rows a statement touched); the count starts again.
void InicioDaLeitura(int total);
// One more row fetched. Without a bar in force, nothing.
void LinhaDaLeitura();
