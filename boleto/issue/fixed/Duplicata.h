#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDate>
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

} // namespace vx::boleto::fixo
