#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_NFS.h"
#include "core/entities/TT_VENDAS.h"
#include "core/util/VendrixForward.h"

#include <QString>

namespace vx::nfe {

// What the receivable titles of a recorded invoice are made of.
struct DadosDosTitulosDaNota
{
    TT_NFS nota;       // AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, VLNF, EMIS
    TT_CLI cliente;    // CDCLI, CDEMP, CONV, RECEBEDESCONTONOBOLETO, DescFunRural
    TT_VENDAS venda;   // NRVEN_V, CDEMP_V, CDVEN_V, NRPEDCLI_V, CDTPG_V (empty: an invoice without an order)
    TT_FPGTO forma;    // CDFPG, CODRED
    TT_EMP empresa;    // CDEMP, JURDIA, MULAPV
    int codigoDoBanco = 0;     // the bank chosen on the screen; 0: the configuration's portfolio
    int carteira = 0;          // the configuration's CODCARTEIRA
    QString tipoDoVendedor;    // the salesperson's TIPOVEN
    QString usuario;           // CDUSU of the logged user
};

// The invoice's receivables, in the caller's transaction: one title per
// instalment of the payment condition (t_fpgto2; a condition without rows
// gives one of the whole value due on the emission date, as office billing
// does), the shares cut to cents and the last one taking the rest, each with
// its own number from the title counter; they replace the order's open
// titles of the order's own company, which are cancelled only when the note
// makes titles of its own (a note without value makes none and cancels
// none). A customer entitled to the FUNRURAL discount gets each title
// reduced. Any failure raises (the caller rolls the invoice back). The
// number of titles made.
int GerarTitulosDaNota(Session &session, const DadosDosTitulosDaNota &dados, const Clock &relogio);

} // namespace vx::nfe
