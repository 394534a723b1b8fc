#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::finance {

// A customer's open titles after a settlement, for the receipt's summary.
struct ResumoDosTitulosEmAberto
{
    int quantidade = 0;
    QDate proximoVencimento;
    Currency aVencer;
    Currency vencidos;
};
// Open balance = face values less the amounts received, to cents; "A
// Vencer" the same over the titles not yet due at `agora`.
ResumoDosTitulosEmAberto ResumirTitulosEmAberto(Session &session, int codcli, int empcli, const QDateTime &agora);

// What the dot-matrix receipt of a settlement prints; the boxes as shown.
struct DadosDoReciboDaBaixa
{
    qint64 numero = 0;      // the settlement's own key
    Currency recebido;
    QString cliente;        // the screen's caption
    QString titulo, parcela, vencimento, numnf;
    QString dias, jurosAoDia, multa, custas, descontos;
    Currency valtit;
    Currency pctitAnterior;
    Currency total;
    ResumoDosTitulosEmAberto outros;
    QDateTime emissao;
    QString apelido;        // the logged company's short name
};

// The 32 lines, printer control characters included (15 and 14 open the
// condensed wide title, 18 ends it, 27 18 resets).
QStringList LinhasDoReciboDaBaixa(const DadosDoReciboDaBaixa &dados);

} // namespace vx::finance
