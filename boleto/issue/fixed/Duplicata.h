#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::boleto::fixo {

// A duplicata de venda mercantil of one open title: the company block, the
// bill's figures and the payer.
struct DadosDaDuplicata
{
    // Company.
    QString deemp, endereco, cidade, cnpj, ie, logo;
    // Title.
    QDate emissao, vencimento;
    Currency valor, jurosDia;
    QString numnf, seqtit, nrven, codcli, obstit;
    // Payer.
    QString decli, endcob, cidcob, estcob, cepcob, documento, inscricao;
};

// The title (AUTOCOD, open) and the company `cdemp`; refused naming the
// title when it is not open any more.
DadosDaDuplicata LerDuplicata(Session &session, int autocod, int cdemp);

// One page. `emBranco` ("Duplicata em Branco") leaves the title's figures
// and the payer out, keeping the company, the invoice number of the bill,
// the street, the payment place, the interest, the note and the date. The
// company logo prints only when it loads.
report::Document DocumentoDaDuplicata(const DadosDaDuplicata &d, bool emBranco);

// With representatives a value typed into the issuing list is the one the
// duplicata prints; the title then gets back the value it held before the
// edit. The list may show the value with interest, so what goes back is the
// stored value, read before the edit writes over it.
Currency ValorGuardadoDoTitulo(Session &session, int autocod);
// Writes `valorAnterior` back to the title (AUTOCOD of the company) with its
// status date, in one transaction; refused, naming the title, when it is
// not there any more.
void DevolverValorDoTitulo(Session &session, int autocod, int empresa, Currency valorAnterior, const QDateTime &agora);

} // namespace vx::boleto::fixo
