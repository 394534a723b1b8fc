#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"

#include <QString>
#include <vector>

namespace vx {
class Session;
}

namespace vx::nfe {

// A city as the document needs it; code 0 when no row matched.
struct CidadeDaNota
{
    int IBGE = 0;
    QString DECID;
    QString UF;
};

// One item row of the invoice with what its product, supplier and fiscal
// classification add to it.
struct ItemDaNotaEmitida
{
    int CDITEM = 0;
    QString DEITEM;
    QString UND;
    vx::Currency QTDE;
    vx::dfe::Decimal PRECO;
    vx::dfe::Decimal vDesc;
    QString CODCST;
    vx::Currency PICMS;
    QString CODCLA;
    QString CFOP;
    vx::Currency ALIQIPI;
    QString INFOADIC;
    QString INFOADIC2;
    QString OBS;
    QString cclass_trib;
    QString cst_ibs_cbs;
    vx::dfe::Decimal aliq_ibs;
    vx::dfe::Decimal aliq_cbs;
    vx::dfe::Decimal bcICMS;  // as stored, for the item listing
    vx::dfe::Decimal vICMS;
    // product, supplier, classification
    QString BARCODEIT;
    QString CEST;
    QString CNPJ_CPFFOR;
    vx::Currency REST_ICMS;
};

// The payments of the sale grouped by payment type, with the type's fiscal
// modality and card kind.
struct PagamentoDaNota
{
    int cdtpg = 0;
    vx::Currency valor;
    QString CODIMPFISCAL;
    QString TIPO;
    QString DETPG;
    QString PIX;
};

// Everything one invoice row's document is built from, read in a few
// statements on the caller's connection.
struct RegistrosDaNota
{
    TT_NFS nota;
    TT_EMP empresa;        // the invoice's company
    TT_EMP empresaAtual;   // the logged-in company
    int codigoDoConsumidor = 0;  // T_CONFIG.CODCONS
    TT_CLI cliente;
    CidadeDaNota cidadeDaEmpresa;
    CidadeDaNota cidadeDoCliente;
    bool vendaEncontrada = false;
    bool troca = false;             // the sale's TROCREQ is "S"
    vx::dfe::Decimal valorDaTroca;  // sum of the exchanged goods
    // The change handed back (the sale's VLRTROCO): the payment rows keep
    // the net amount, the document the amount handed over and the change.
    vx::Currency troco;
    QString natOp;
    bool temTitulos = false;
    std::vector<ItemDaNotaEmitida> itens;  // in seq order, cancelled rows included
    std::vector<PagamentoDaNota> pagamentos;
};

// Reads the rows of invoice `nota` (already loaded by its key). The logged-in
// company and the consumer code come from the session of the main form.
RegistrosDaNota CarregarRegistrosDaNota(Session &session, const TT_NFS &nota, const TT_EMP &empresaAtual,
                                        int codigoDoConsumidor);

} // namespace vx::nfe
